# torvex_add_qt_test(NAME <name> LABEL <label> [LABEL ...] SOURCES <files...> [LIBRARIES <targets...>]
#                    [TIMEOUT <seconds>] [SCREENSHOTS] [KEYRING] [INSTALLED])
#
# Builds a Qt Test executable and registers it with CTest. The test runs through
# RunIsolatedTest.cmake, which gives it a private HOME, XDG folders, TMPDIR, a fixed
# time zone and locale and the offscreen platform, so no test touches the real home
# folder or depends on the machine it runs on.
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

function(torvex_add_qt_test)
  if(NOT TORVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SCREENSHOTS;KEYRING;INSTALLED" "NAME;TIMEOUT" "LABEL;SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_SOURCES OR NOT ARG_LABEL)
    message(FATAL_ERROR "torvex_add_qt_test needs NAME, LABEL and SOURCES")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  if(TORVEX_TEST_MOC)
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC_EXECUTABLE "${TORVEX_TEST_MOC}")
  endif()
  # A test's own code is built unoptimised: the libraries it checks keep the build's flags, and the
  # test programs, a third of the build, compile in about two thirds of the time.
  target_compile_options(${ARG_NAME} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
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
      -DTEST_EXECUTABLE=$<TARGET_FILE:${ARG_NAME}>
      -DTEST_SANDBOX=${CMAKE_BINARY_DIR}/test-sandbox/${ARG_NAME}
      ${wrapper_args}
      -P ${TORVEX_RUN_ISOLATED_TEST})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_INSTALLED)
    set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED torvex_installed)
  endif()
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
