option(LUMRA_SANITIZE "Build with ASan, UBSan and fuzzer coverage" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_SHARED_MODULE_PREFIX "")

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share their hits.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-unused-parameter           # interface slots that one back end has no use for
    -Wno-missing-field-initializers # tables leave trailing fields at zero
    -Wno-invalid-offsetof           # host-visible classes pin their offsets
    -fno-rtti -fno-strict-aliasing -ffp-contract=off
    # Assertion reports name a module by its place in the tree, not on the machine that built it.
    -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    add_compile_options(
        -fcheck-new -fno-lifetime-dse # operator new may return NULL, and zero-fills before construction
        -Wno-cast-function-type       # GetProcAddress
        -Wno-format-truncation -Wno-stringop-truncation)
endif()

if(WIN32)
    add_compile_definitions(NOMINMAX)
    add_compile_options(-O2 -g1)
    # An exception crosses from the host into a plug-in only when both use the same unwinder.
    add_link_options(-shared-libgcc -static-libstdc++)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # SSE2 arithmetic makes all builds agree; a Microsoft-built host aligns its stack to 4 bytes only.
        add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
        # The vectoriser raises the alignment of an inline variable in one file and relies on it, while the
        # linker may keep another file's copy.
        add_compile_options(-fno-tree-vectorize)
    endif()
elseif(LUMRA_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_options(-O1 -g -fno-omit-frame-pointer ${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fuse-ld=lld ${sanitizers})
else()
    add_compile_options(-O2 -gdwarf-4 -g1) # valgrind cannot read clang's DWARF 5
    add_link_options(-fuse-ld=lld)
endif()
