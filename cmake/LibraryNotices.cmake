# torvex_install_library_notices(<component> <program target> <folder name>)
#
# Installs with the component (named like the program the notices name) the licence texts of the libraries the program links that the
# notices (Resources/client/Notices/libraries.txt) name: each Debian package's copyright file and
# the common licences it refers to, into <prefix>/share/doc/<folder name>, as Debian packages keep
# theirs (tools/notices/library_notices.py reads what the built program links at install time).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TORVEX_LIBRARY_NOTICES "${PROJECT_SOURCE_DIR}/Resources/client/Notices/libraries.txt")
set(TORVEX_LIBRARY_NOTICES_TOOL "${PROJECT_SOURCE_DIR}/tools/notices/library_notices.py")

function(torvex_install_library_notices component target folder)
  include(GNUInstallDirs)
  install(CODE "
    execute_process(COMMAND \"${Python3_EXECUTABLE}\" \"${TORVEX_LIBRARY_NOTICES_TOOL}\" install
        --notices \"${TORVEX_LIBRARY_NOTICES}\" --program ${component} --binary \"$<TARGET_FILE:${target}>\"
        --docdir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/doc/${folder}\"
      RESULT_VARIABLE notices_result)
    if(NOT notices_result EQUAL 0)
      message(FATAL_ERROR \"the licence texts of ${target}'s libraries could not be installed\")
    endif()"
    COMPONENT ${component})
endfunction()
