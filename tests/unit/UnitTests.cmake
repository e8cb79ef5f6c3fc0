# One program per folder. The back ends' folders need Windows; all others run on Linux, under the sanitizers.
# The foundation runs on both, since it has code for each platform, and so does the engine link, whose layout
# the host sees.
lumra_source_folders(modules ${CMAKE_CURRENT_LIST_DIR})
if(WIN32)
    list(FILTER modules INCLUDE REGEX "^(ossel|dravik|foundation|engine_link)$")
else()
    list(FILTER modules EXCLUDE REGEX "^(ossel|dravik)$")
endif()

foreach(module ${modules})
    lumra_glob(sources ${CMAKE_CURRENT_LIST_DIR}/${module})
    add_executable(${module}_tests ${sources})
    if(TARGET lumra_${module}_backend)
        target_link_libraries(${module}_tests PRIVATE lumra_${module}_backend)
    endif()
    target_link_libraries(${module}_tests PRIVATE lumra_test_support GTest::gmock_main)
    add_test(NAME unit.${module} COMMAND ${module}_tests --gtest_brief=1)
    set_tests_properties(unit.${module} PROPERTIES TIMEOUT 600)
endforeach()
