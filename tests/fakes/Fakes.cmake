# Each folder <name> becomes the driver bin/fakes/<name>.dll, out of reach of a test that does not ask for it.
add_custom_target(fakes)
lumra_source_folders(names ${CMAKE_CURRENT_LIST_DIR})
foreach(name ${names})
    lumra_glob(sources ${CMAKE_CURRENT_LIST_DIR}/${name})
    add_library(fake_${name} MODULE ${sources})
    target_link_libraries(fake_${name} PRIVATE lumra_system)
    # Real drivers export their __stdcall functions undecorated.
    target_link_options(fake_${name} PRIVATE -Wl,--kill-at)
    set_target_properties(fake_${name} PROPERTIES
                          OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fakes)
    add_dependencies(fakes fake_${name})
endforeach()
