# One libFuzzer program per <Name>Fuzzer.cpp; the folder's other sources are shared by all.
lumra_glob(shared_sources ${CMAKE_CURRENT_LIST_DIR})
set(fuzzers ${shared_sources})
list(FILTER fuzzers INCLUDE REGEX "Fuzzer\\.cpp$")
list(FILTER shared_sources EXCLUDE REGEX "Fuzzer\\.cpp$")
lumra_add_library(lumra_fuzz_support STATIC ${shared_sources})
target_link_libraries(lumra_fuzz_support PUBLIC lumra_test_support)

foreach(source ${fuzzers})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE lumra_fuzz_support)
    # libFuzzer refers to its start-up hook only weakly, which would not pull it from the archive.
    target_link_options(${name} PRIVATE -fsanitize=fuzzer -Wl,--undefined=LLVMFuzzerInitialize)
    add_test(NAME fuzz.${name}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/fuzz $<TARGET_FILE:${name}> ${PROJECT_BINARY_DIR}/fuzz/${name}
                     -seed=1 -max_total_time=5)
    set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 180)
endforeach()
