# Sets `out` to every C++ source below the given folders.
function(lumra_glob out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Sets `out` to the names of the folders in `parent` that hold C++ sources.
function(lumra_source_folders out parent)
    file(GLOB_RECURSE folders CONFIGURE_DEPENDS RELATIVE ${parent} ${parent}/*.cpp)
    list(FILTER folders INCLUDE REGEX /)
    list(TRANSFORM folders REPLACE "/.*" "")
    list(REMOVE_DUPLICATES folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# add_library that accepts an empty list of sources.
function(lumra_add_library name type)
    if(NOT ARGN)
        set(ARGN ${PROJECT_BINARY_DIR}/Empty.cpp)
        file(CONFIGURE OUTPUT ${ARGN} CONTENT "")
    endif()
    add_library(${name} ${type} ${ARGN})
    target_link_libraries(${name} PUBLIC lumra_system)
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()
