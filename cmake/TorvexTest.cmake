# torvex_add_qt_test(NAME <name> LABEL <label> [LABEL ...] SOURCES <files...> [LIBRARIES <targets...>]
#                    [DEFINITIONS <definitions...>] [DEPENDS <targets...>] [INCLUDE_DIRECTORIES <dirs...>]
#                    [TIMEOUT <seconds>] [SCREENSHOTS] [KEYRING] [INSTALLED] [OWN_PROGRAM])
#
# Registers a Qt Test class with CTest. The test runs through RunIsolatedTest.cmake, which gives it
# a private HOME, XDG folders, TMPDIR, a fixed time zone and locale and the offscreen platform, so no
# test touches the real home folder or depends on the machine it runs on.
#
# The test classes of one folder are built into one program, its test bundle (<Folder>Tests, from
# the folder's path), compiled in unity batches: Qt's headers, most of a test's compile time, are
# then parsed once per batch instead of once per test, and the folder links once. CTest still runs
# each class in a process and sandbox of its own (the bundle's first argument names the class;
# TestBundle.h). DEFINITIONS, DEPENDS and INCLUDE_DIRECTORIES apply to the whole bundle, so a
# definition names what only its test uses; names private to a test file must be unique within its
# folder, as in a library (docs/decisions.md).
#
# OWN_PROGRAM builds the test as a program of its own instead: for a test with its own main() (one
# that runs itself again as a child process, say) or sources another test of the folder compiles
# differently. INSTALLED tests always get their own program.
#
# SCREENSHOTS runs the test on a private virtual X server (xcb platform) instead, so its
# screenshots show what X really draws; they land in <build>/artifacts/screenshots, outside
# the sandbox, and the test gets the label "screenshots".
#
# KEYRING runs the test inside a private D-Bus session with an unlocked Secret Service
# (RunWithKeyring.sh), kept in the test's own HOME and XDG_RUNTIME_DIR, for code that keeps
# passwords in the system's credential store. Every other test has no session bus at all, so
# such code meets no store there, and no test ever reaches the user's own keyring.
#
# INSTALLED runs the test from the program folder of the install that torvex_add_install_fixture
# makes (copied there first, so it finds the installed programs as they find each other); its
# prefix is in TORVEX_TEST_INSTALL_PREFIX.
set(TORVEX_RUN_ISOLATED_TEST "${CMAKE_CURRENT_LIST_DIR}/RunIsolatedTest.cmake")
set(TORVEX_RUN_UNDER_XVFB "${CMAKE_CURRENT_LIST_DIR}/RunUnderXvfb.sh")
set(TORVEX_RUN_WITH_KEYRING "${CMAKE_CURRENT_LIST_DIR}/RunWithKeyring.sh")
set(TORVEX_INSTALL_FOR_TESTS "${CMAKE_CURRENT_LIST_DIR}/InstallForTests.cmake")
set(TORVEX_TEST_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/test-install")
if(CMAKE_HOST_UNIX)
  set(TORVEX_TEST_MOC "${CMAKE_BINARY_DIR}/MocWithoutIncludePaths.sh")
  file(GENERATE OUTPUT "${TORVEX_TEST_MOC}" INPUT "${CMAKE_CURRENT_LIST_DIR}/MocWithoutIncludePaths.sh.in"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

set(TORVEX_TEST_BUNDLE_HEADER "${CMAKE_CURRENT_LIST_DIR}/TestBundle.h")
if(TORVEX_BUILD_TESTS)
  add_library(TorvexTestBundleMain STATIC "${CMAKE_CURRENT_LIST_DIR}/TestBundleMain.cpp")
  target_include_directories(TorvexTestBundleMain PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(TorvexTestBundleMain PUBLIC Qt6::Test)
endif()

# A test program of the given sources and what its tests need: Qt Test, the moc without include
# paths, unoptimised code, and the libraries, definitions, include folders and dependencies named.
function(_torvex_add_test_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;INCLUDE_DIRECTORIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  target_include_directories(${target} PRIVATE ${ARG_INCLUDE_DIRECTORIES})
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
  if(TORVEX_TEST_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${TORVEX_TEST_MOC}")
  endif()
  # A test's own code is built unoptimised: the libraries it checks keep the build's flags, and the
  # test programs, a third of the build, compile in about two thirds of the time.
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
endfunction()

function(torvex_add_qt_test)
  if(NOT TORVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SCREENSHOTS;KEYRING;INSTALLED;OWN_PROGRAM" "NAME;TIMEOUT"
    "LABEL;SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;INCLUDE_DIRECTORIES" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_SOURCES OR NOT ARG_LABEL)
    message(FATAL_ERROR "torvex_add_qt_test needs NAME, LABEL and SOURCES")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_OWN_PROGRAM OR ARG_INSTALLED)
    _torvex_add_test_program(${ARG_NAME} SOURCES ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES}
      DEFINITIONS ${ARG_DEFINITIONS} DEPENDS ${ARG_DEPENDS} INCLUDE_DIRECTORIES ${ARG_INCLUDE_DIRECTORIES})
    set(program ${ARG_NAME})
    set(program_arguments "")
  else()
    _torvex_test_bundle_name(program)
    get_property(bundled DIRECTORY PROPERTY TORVEX_TEST_BUNDLE_TESTS)
    if(NOT bundled)
      cmake_language(DEFER CALL _torvex_add_test_bundle)
    endif()
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(source "${source}" ABSOLUTE)
      set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_SOURCES "${source}")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_TESTS ${ARG_NAME})
    set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_LIBRARIES ${ARG_LIBRARIES})
    set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_DEFINITIONS ${ARG_DEFINITIONS})
    set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_DEPENDS ${ARG_DEPENDS})
    set_property(DIRECTORY APPEND PROPERTY TORVEX_TEST_BUNDLE_INCLUDE_DIRECTORIES ${ARG_INCLUDE_DIRECTORIES})
    set(program_arguments -DTEST_ARGUMENTS=${ARG_NAME})
  endif()
  set(wrapper_args "")
  if(ARG_SCREENSHOTS)
    list(APPEND ARG_LABEL screenshots)
    set(wrapper_args
      -DTEST_WRAPPER=${TORVEX_RUN_UNDER_XVFB}
      -DTEST_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/artifacts/screenshots)
  endif()
  if(ARG_KEYRING)
    list(APPEND wrapper_args -DTEST_KEYRING_WRAPPER=${TORVEX_RUN_WITH_KEYRING})
  endif()
  if(ARG_INSTALLED)
    list(APPEND wrapper_args -DTEST_INSTALL_PREFIX=${TORVEX_TEST_INSTALL_PREFIX})
  endif()
  add_test(NAME ${ARG_NAME}
    COMMAND ${CMAKE_COMMAND}
      -DTEST_EXECUTABLE=$<TARGET_FILE:${program}>
      ${program_arguments}
      -DTEST_SANDBOX=${CMAKE_BINARY_DIR}/test-sandbox/${ARG_NAME}
      -DTEST_TIMEOUT=${ARG_TIMEOUT}
      ${wrapper_args}
      -P ${TORVEX_RUN_ISOLATED_TEST})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_INSTALLED)
    set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED torvex_installed)
  endif()
endfunction()

# The bundle of the current folder: Client/tests -> ClientTests, tests/TorvexTestServer/tests ->
# TorvexTestServerTests.
function(_torvex_test_bundle_name out)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "(^|/)tests$" "" folder "${folder}")
  string(REGEX REPLACE "^tests/" "" folder "${folder}")
  string(REPLACE "/" "" folder "${folder}")
  set(${out} "${folder}Tests" PARENT_SCOPE)
endfunction()

# Called once the folder's CMakeLists.txt is read: the program of every test class it registered.
function(_torvex_add_test_bundle)
  _torvex_test_bundle_name(bundle)
  foreach(part SOURCES LIBRARIES DEFINITIONS DEPENDS INCLUDE_DIRECTORIES)
    get_property(${part} DIRECTORY PROPERTY TORVEX_TEST_BUNDLE_${part})
    list(REMOVE_DUPLICATES ${part})
  endforeach()
  _torvex_add_test_program(${bundle} SOURCES ${SOURCES} LIBRARIES TorvexTestBundleMain ${LIBRARIES}
    DEFINITIONS ${DEFINITIONS} DEPENDS ${DEPENDS} INCLUDE_DIRECTORIES ${INCLUDE_DIRECTORIES})
  target_compile_options(${bundle} PRIVATE
    "$<IF:$<CXX_COMPILER_ID:MSVC>,/FI${TORVEX_TEST_BUNDLE_HEADER},-include;${TORVEX_TEST_BUNDLE_HEADER}>"
    # A unity batch #includes the test files, so GCC takes a test class with a member of a file's
    # anonymous-namespace type for one a header shares between files; in a test it is not.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# torvex_add_install_fixture(COMPONENTS <component...>)
#
# The fixture of the INSTALLED tests: a test that installs the components of the build (which must
# be built) into a fresh prefix under the build tree with `cmake --install`.
function(torvex_add_install_fixture)
  cmake_parse_arguments(ARG "" "" "COMPONENTS" ${ARGN})
  string(REPLACE ";" "," components "${ARG_COMPONENTS}")
  add_test(NAME install_into_test_prefix
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${TORVEX_TEST_INSTALL_PREFIX}
      -DCOMPONENTS=${components} -P ${TORVEX_INSTALL_FOR_TESTS})
  set_tests_properties(install_into_test_prefix PROPERTIES FIXTURES_SETUP torvex_installed LABELS install)
endfunction()
