# torvex_keep_single_sources_out_of_batches()
#
# A target with one compiled source gains nothing from a unity batch, and the batch file that
# #includes it turns its anonymous-namespace types into GCC -Wsubobject-linkage warnings (a lambda
# capturing such a type, say). Called once after every target is declared, it compiles such targets
# file by file; targets of several sources keep their batches.
function(torvex_keep_single_sources_out_of_batches)
  set(pending_dirs "${PROJECT_SOURCE_DIR}")
  while(pending_dirs)
    list(POP_FRONT pending_dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND pending_dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.(c|cc|cpp|cxx)$")
      list(LENGTH sources source_count)
      if(source_count LESS 2)
        set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
      endif()
    endforeach()
  endwhile()
endfunction()
