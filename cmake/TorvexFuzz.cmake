# torvex_add_fuzzer(NAME fuzz_<Name> SOURCES <files> [LIBRARIES <targets...>] CORPUS <folder>
#                   LABEL <label>)
#
# A libFuzzer target and the test that replays its committed corpus. SOURCES define
# LLVMFuzzerTestOneInput (by convention fuzz_<Name>.cpp, beside its corpus folder corpus-<Name>/),
# which aborts when a property fails. With TORVEX_FUZZ (the fuzz preset, clang) the executable
# fuzz_<Name> is built for libFuzzer:
#     fuzz_<Name> -max_total_time=60 <scratch folder> <corpus folder>
# In every build with tests, tst_<Name>Corpus runs the same entry over each file of the corpus as a
# normal test (one data row per file, labels LABEL and "fuzz"). A finding of the fuzzer is fixed and
# its input committed to the corpus under a name that says what it holds, so the replay guards it.
set(TORVEX_FUZZ_CORPUS_REPLAY "${CMAKE_CURRENT_LIST_DIR}/tst_FuzzCorpus.cpp")

function(torvex_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME;CORPUS;LABEL" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_NAME MATCHES "^fuzz_(.+)$" OR NOT ARG_SOURCES OR NOT ARG_CORPUS OR NOT ARG_LABEL)
    message(FATAL_ERROR "torvex_add_fuzzer needs NAME fuzz_<Name>, SOURCES, CORPUS and LABEL")
  endif()
  set(stem "${CMAKE_MATCH_1}")
  get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE)
  if(NOT IS_DIRECTORY "${corpus}")
    message(FATAL_ERROR "torvex_add_fuzzer: no corpus folder ${corpus}")
  endif()

  if(TORVEX_FUZZ)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  endif()

  set(replay "tst_${stem}Corpus")
  # Every replay compiles the same test file for its own corpus, so each is a program of its own.
  torvex_add_qt_test(NAME ${replay} LABEL ${ARG_LABEL} fuzz OWN_PROGRAM
    SOURCES ${TORVEX_FUZZ_CORPUS_REPLAY} ${ARG_SOURCES} LIBRARIES ${ARG_LIBRARIES}
    DEFINITIONS TORVEX_FUZZ_CORPUS="${corpus}")
endfunction()
