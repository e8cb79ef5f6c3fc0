# Linux builds use the system's libraries. For Windows, Debian ships only zlib: the rest is cross-built
# once from its source packages.
if(WIN32)
    set(default_cache ${PROJECT_SOURCE_DIR}/build/cache)
    if(DEFINED ENV{LUMRA_CACHE})
        set(default_cache $ENV{LUMRA_CACHE})
    endif()
    set(LUMRA_CACHE ${default_cache} CACHE PATH "Holds cross-built libraries and Wine prefixes")

    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LUMRA_CACHE=${LUMRA_CACHE}
                ${PROJECT_SOURCE_DIR}/scripts/cross-libraries ${LUMRA_PLATFORM}
        COMMAND_ERROR_IS_FATAL ANY)
    list(PREPEND CMAKE_FIND_ROOT_PATH ${LUMRA_CACHE}/${LUMRA_PLATFORM})
    list(PREPEND CMAKE_PREFIX_PATH /)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
    set(ZLIB_USE_STATIC_LIBS ON)

    set(CMAKE_CROSSCOMPILING_EMULATOR
        env LUMRA_CACHE=${LUMRA_CACHE} ${PROJECT_SOURCE_DIR}/scripts/wine-run ${LUMRA_PLATFORM})

    # The compiler's run-time DLLs lie beside the plug-ins that import them.
    foreach(dll libwinpthread-1.dll libgcc_s_dw2-1.dll libgcc_s_seh-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE ${path})
            file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
        endif()
    endforeach()
endif()

find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GTest CONFIG REQUIRED)
if(NOT LUMRA_PLATFORM STREQUAL win32)
    find_package(benchmark CONFIG REQUIRED)
endif()

add_library(lumra_system INTERFACE)
target_link_libraries(lumra_system INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
if(WIN32)
    target_link_libraries(lumra_system INTERFACE winmm dxguid)
else()
    # The JPEG library takes its memory through functions of ours (foundation/images/JpegReader.cpp). The
    # Windows builds link it statically; the system's shared copy finds them only if the program exports them.
    foreach(hook get_small free_small get_large free_large mem_available open_backing_store mem_init mem_term)
        target_link_options(lumra_system INTERFACE LINKER:--export-dynamic-symbol=jpeg_${hook})
    endforeach()
endif()
