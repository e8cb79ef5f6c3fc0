set(here ${CMAKE_CURRENT_LIST_DIR})

lumra_glob(harness_sources ${here}/harness)
lumra_add_library(lumra_plugin_harness STATIC ${harness_sources})
target_link_libraries(lumra_plugin_harness PUBLIC lumra_test_support)

lumra_glob(sources ${here})
list(FILTER sources EXCLUDE REGEX "/plugin/harness/")
if(LUMRA_PLATFORM STREQUAL win32)
    find_program(CLANG clang++ REQUIRED)
    add_custom_command(
        OUTPUT MicrosoftHost.obj
        COMMAND ${CLANG} --target=i686-pc-windows-msvc -std=c++20 -O0 -fno-rtti -fno-exceptions -Wall -Werror
                -c ${here}/abi/MicrosoftHost.cc -o MicrosoftHost.obj
        DEPENDS ${here}/abi/MicrosoftHost.cc ${here}/abi/Slots.h)
    list(APPEND sources MicrosoftHost.obj)
else()
    list(FILTER sources EXCLUDE REGEX "/plugin/abi/")
endif()

add_executable(plugin_tests ${sources})
target_link_libraries(plugin_tests PRIVATE lumra_plugin_harness)

# Starting Wine and a device is slow under emulation, so each process runs many cases.
set(shards 8)
math(EXPR last_shard "${shards} - 1")
foreach(shard RANGE ${last_shard})
    add_test(NAME plugin.shard${shard} COMMAND plugin_tests)
    # wine-run stops a program that hangs, and cleans up after it; CTest's limit is only a second line.
    set_tests_properties(plugin.shard${shard} PROPERTIES TIMEOUT 1300
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};LUMRA_TIMEOUT=1200")
endforeach()

if(LUMRA_PLATFORM STREQUAL win64)
    foreach(plugin Ossel Dravik)
        add_test(NAME cycles.${plugin} COMMAND plugin_tests --gtest_filter=Cycles.*/${plugin})
        # These are the longest, so they start first.
        set_tests_properties(cycles.${plugin} PROPERTIES TIMEOUT 1300 COST 100
            ENVIRONMENT "LUMRA_CYCLES=100;LUMRA_TIMEOUT=1200")
    endforeach()
endif()

foreach(plugin Ossel Dravik)
    add_test(NAME dll.${plugin}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-dll ${CMAKE_OBJDUMP} ${LUMRA_PLATFORM} $<TARGET_FILE:${plugin}>)
endforeach()

foreach(plugin Ossel Dravik)
    add_test(NAME viewer.${plugin}
             COMMAND viewer --plugin ${plugin} --set vid_width=320 --set vid_height=240 --shots 1
                     --save ../pictures/viewer.${plugin})
    set_tests_properties(viewer.${plugin} PROPERTIES TIMEOUT 700)
endforeach()

# What the viewer tells a user whose plug-in, data folder or level is not there, or whose data has no fonts.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/viewer-data/NoFonts/Levels/Empty.llv "")
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/viewer-data/Empty)
add_test(NAME viewer.NoSuchPlugin COMMAND viewer --plugin Nosuch)
set_tests_properties(viewer.NoSuchPlugin PROPERTIES PASS_REGULAR_EXPRESSION "Nosuch\\.dll: there is no such file")
add_test(NAME viewer.NoDataFolder COMMAND viewer --data viewer-data/Nowhere --level Empty.llv)
set_tests_properties(viewer.NoDataFolder PROPERTIES PASS_REGULAR_EXPRESSION "there is no data folder [^\n]*Nowhere")
add_test(NAME viewer.NoLevel COMMAND viewer --data viewer-data/Empty --level Empty.llv)
set_tests_properties(viewer.NoLevel PROPERTIES PASS_REGULAR_EXPRESSION "there is no level [^\n]*Empty\\.llv")
foreach(plugin Ossel Dravik)
    add_test(NAME viewer.NoFonts.${plugin} COMMAND viewer --plugin ${plugin} --data viewer-data/NoFonts --level Empty.llv)
    set_tests_properties(viewer.NoFonts.${plugin} PROPERTIES TIMEOUT 300
        PASS_REGULAR_EXPRESSION "${plugin} did not open\\. The end of its log.*Error loading fonts!")
endforeach()
