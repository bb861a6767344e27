# Runs TEST_EXECUTABLE (with TEST_ARGUMENTS, if any) inside a fresh sandbox folder TEST_SANDBOX (see TorvexTest.cmake).
if(NOT TEST_EXECUTABLE OR NOT TEST_SANDBOX)
  message(FATAL_ERROR "TEST_EXECUTABLE and TEST_SANDBOX are required")
endif()

file(REMOVE_RECURSE "${TEST_SANDBOX}")
foreach(dir home config data runtime tmp cache)
  file(MAKE_DIRECTORY "${TEST_SANDBOX}/${dir}")
  file(CHMOD "${TEST_SANDBOX}/${dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

set(ENV{HOME} "${TEST_SANDBOX}/home")
set(ENV{XDG_CONFIG_HOME} "${TEST_SANDBOX}/config")
set(ENV{XDG_DATA_HOME} "${TEST_SANDBOX}/data")
set(ENV{XDG_CACHE_HOME} "${TEST_SANDBOX}/cache")
set(ENV{XDG_RUNTIME_DIR} "${TEST_SANDBOX}/runtime")
set(ENV{TMPDIR} "${TEST_SANDBOX}/tmp")
set(ENV{TZ} "UTC")
set(ENV{LANG} "C.UTF-8")
set(ENV{LC_ALL} "C.UTF-8")
set(ENV{LANGUAGE} "")
set(ENV{QT_QPA_PLATFORM} "offscreen")
set(ENV{TORVEX_TEST_SANDBOX} "${TEST_SANDBOX}")
# Sanitizer builds: what system libraries keep until exit is not reported as the project's leak,
# nor a harmless call inside one (the lists name system libraries only). Programs the test starts
# inherit them.
# Their reports, the test's own and those of every program it starts, are written into the sandbox,
# so that a report of a program the test started (whose exit code the test does not see) fails the
# test as well.
set(sanitizer_reports "${TEST_SANDBOX}/sanitizer-report")
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/LeakSanitizerSuppressions.txt:print_suppressions=0:log_path=${sanitizer_reports}:$ENV{LSAN_OPTIONS}")
set(ENV{ASAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/AddressSanitizerSuppressions.txt:log_path=${sanitizer_reports}:$ENV{ASAN_OPTIONS}")
set(ENV{UBSAN_OPTIONS} "log_path=${sanitizer_reports}:$ENV{UBSAN_OPTIONS}")
# No session bus: nothing reaches the user's desktop services (their keyring above all). A test
# registered with KEYRING gets a private bus from its wrapper instead.
set(ENV{DBUS_SESSION_BUS_ADDRESS} "unix:path=${TEST_SANDBOX}/runtime/no-session-bus")
# Screenshot tests draw on a private virtual X server and keep their pictures after the run.
if(TEST_WRAPPER)
  set(ENV{QT_QPA_PLATFORM} "xcb")
  file(MAKE_DIRECTORY "${TEST_SCREENSHOT_DIR}")
  set(ENV{TORVEX_SCREENSHOT_DIR} "${TEST_SCREENSHOT_DIR}")
endif()

# A test of the installed programs runs from the install's program folder, beside them.
if(TEST_INSTALL_PREFIX)
  get_filename_component(installed_test_name "${TEST_EXECUTABLE}" NAME)
  file(COPY "${TEST_EXECUTABLE}" DESTINATION "${TEST_INSTALL_PREFIX}/bin")
  set(TEST_EXECUTABLE "${TEST_INSTALL_PREFIX}/bin/${installed_test_name}")
  set(ENV{TORVEX_TEST_INSTALL_PREFIX} "${TEST_INSTALL_PREFIX}")
endif()

# A test that overruns its time ends together with everything it started (fixture servers, the
# virtual X server): CTest would only kill this script. Where coreutils' timeout is found, the test
# runs in a process group of its own, which is sent SIGTERM a little before CTest's own time-out
# (TEST_TIMEOUT) and SIGKILL shortly after.
set(deadline_wrapper "")
set(deadline_seconds "")
if(TEST_TIMEOUT AND CMAKE_HOST_UNIX)
  find_program(timeout_program timeout)
  if(timeout_program)
    math(EXPR deadline_seconds "${TEST_TIMEOUT} - 15")
    if(deadline_seconds LESS 5)
      set(deadline_seconds 5)
    endif()
    set(deadline_wrapper "${timeout_program}" --kill-after=5 "${deadline_seconds}")
  endif()
endif()

execute_process(COMMAND ${deadline_wrapper} ${TEST_WRAPPER} ${TEST_KEYRING_WRAPPER} "${TEST_EXECUTABLE}" ${TEST_ARGUMENTS}
  WORKING_DIRECTORY "${TEST_SANDBOX}" RESULT_VARIABLE rc)
file(GLOB reports "${sanitizer_reports}.*")
if(reports)
  set(report_texts "")
  foreach(report IN LISTS reports)
    file(READ "${report}" text)
    string(APPEND report_texts "\n${report}:\n${text}")
  endforeach()
  message(FATAL_ERROR "${TEST_EXECUTABLE} or a program it started made a sanitizer report:${report_texts}")
endif()
if(deadline_wrapper AND (rc EQUAL 124 OR rc EQUAL 137))
  message(FATAL_ERROR "${TEST_EXECUTABLE} timed out after ${deadline_seconds} s; it and every process it started were ended")
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} failed: ${rc}")
endif()
file(REMOVE_RECURSE "${TEST_SANDBOX}")
