# Installs the build's COMPONENTS (separated by commas) into a fresh PREFIX, as a user's
# `cmake --install` would (see torvex_add_install_fixture in TorvexTest.cmake).
if(NOT BUILD_DIR OR NOT PREFIX OR NOT COMPONENTS)
  message(FATAL_ERROR "BUILD_DIR, PREFIX and COMPONENTS are required")
endif()
file(REMOVE_RECURSE "${PREFIX}")
string(REPLACE "," ";" components "${COMPONENTS}")
foreach(component IN LISTS components)
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --component ${component}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing ${component} into ${PREFIX} failed: ${rc}")
  endif()
endforeach()
