# Run at install time (install(CODE)): writes the desktop entry TEMPLATE into <prefix>/DATADIR/applications
# with Exec and TryExec naming PROGRAM below the prefix the install really uses, which `cmake --install
# --prefix` may choose after configuring.
set(program "${CMAKE_INSTALL_PREFIX}/${PROGRAM}")
# Exec quotes a path holding characters the entry's command line treats specially; TryExec is plain.
set(TRY_EXEC "${program}")
if(program MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  set(EXEC "\"${quoted}\"")
else()
  set(EXEC "${program}")
endif()
# A backslash in the entry's values is written twice.
string(REPLACE "\\" "\\\\" EXEC "${EXEC}")
string(REPLACE "\\" "\\\\" TRY_EXEC "${TRY_EXEC}")
get_filename_component(name "${TEMPLATE}" NAME_WLE)
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${DATADIR}/applications/${name}")
message(STATUS "Installing: ${entry}")
configure_file("${TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
