# Shared build settings and the helpers every layer uses.

find_program(OMBREL_CCACHE ccache)
if(OMBREL_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${OMBREL_CCACHE}")
endif()

# Archives name their objects instead of holding copies: a second copy of every object doubled the
# test build's room on disk. Cross builds keep ordinary archives for their own tools.
if(NOT CMAKE_CROSSCOMPILING)
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()

find_program(OMBREL_MOLD mold)
if(OMBREL_MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()

# Compile through pipes rather than temporary files, so a small /tmp never stops a build.
add_compile_options(-pipe)

# The test build links its layers as shared libraries, so that its thirty programs share one copy
# of the game's code instead of holding one each; the programs people run stay static.
if(OMBREL_SHARED_LAYERS)
    set(OMBREL_LAYER_KIND SHARED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
    set(OMBREL_LAYER_KIND STATIC)
endif()

if(OMBREL_SANITIZE)
    # Line tables are all the sanitizers' reports need, and they keep the test build small on disk.
    # -Og inlines the small vector and widget helpers that every frame calls thousands of times, so
    # the tests run about twice as fast as unoptimised, for no more compile time.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1 -Og)
    add_link_options(-fsanitize=address,undefined)
endif()

# Determinism: the simulation must give the same bits on every machine.
add_compile_options(-ffp-contract=off -fno-fast-math)

function(ombrel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor
        -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)
    # At -O3, GCC 12 reports uninitialised reads and overlapping copies inside its own std::variant
    # and std::string code that cannot happen; the sanitizer builds still check the real thing.
    target_compile_options(${target} PRIVATE
        $<$<CONFIG:Release>:-Wno-maybe-uninitialized -Wno-restrict>)
endfunction()

# With no compiler cache at work (a fresh CI machine), every file is compiled from nothing, and
# reading the standard library (and in the tests, the test framework) again for each of them is a
# good part of the build. Those headers are then compiled once for the layers and once for the test
# programs, and every file starts from them. A compiler cache cannot keep a file compiled against a
# precompiled header, so with one they stay off; so they do in cross builds, which build little.
# Optimised builds keep them off too: GCC 12 then reports impossible overflows inside its own
# std::string code as errors, since headers read from a precompiled header are not treated as
# system headers.
if((OMBREL_CCACHE AND NOT "$ENV{CCACHE_DISABLE}") OR CMAKE_CROSSCOMPILING OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(ombrel_pch_default OFF)
else()
    set(ombrel_pch_default ON)
endif()
option(OMBREL_PRECOMPILED_HEADERS "Precompile the standard library and test framework headers" ${ombrel_pch_default})
set(OMBREL_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
    <memory> <optional> <span> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility>
    <variant> <vector>)

# ombrel_common_headers(TARGET LAYER|TEST)
# Lets a layer or a test program start from the precompiled headers of its kind, made once by a
# small target of that kind and reused by the others, which are built with the same flags.
function(ombrel_common_headers target kind)
    if(NOT OMBREL_PRECOMPILED_HEADERS)
        return()
    endif()
    set(host ombrel_${kind}_headers)
    string(TOLOWER "${host}" host)
    if(NOT TARGET ${host})
        add_library(${host} OBJECT "${PROJECT_SOURCE_DIR}/cmake/common_headers.cpp")
        if(kind STREQUAL "TEST")
            # Built as the test programs are: position-independent for an executable.
            set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
            if(CMAKE_POSITION_INDEPENDENT_CODE)
                target_compile_options(${host} PRIVATE -fPIE)
            endif()
            target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
            target_precompile_headers(${host} PRIVATE ${OMBREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
        else()
            target_precompile_headers(${host} PRIVATE ${OMBREL_COMMON_HEADERS})
        endif()
        ombrel_warnings(${host})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# ombrel_layer(NAME [DEPS targets...])
# A layer is a static library built from every source under src/NAME.
function(ombrel_layer name)
    cmake_parse_arguments(ARG "" "" "DEPS;DIRS" ${ARGN})
    set(dirs ${ARG_DIRS})
    if(NOT dirs)
        set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    set(sources "")
    foreach(dir IN LISTS dirs)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        add_library(ombrel_${name} INTERFACE)
        target_include_directories(ombrel_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(ombrel_${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(ombrel_${name} ${OMBREL_LAYER_KIND} ${sources})
    target_include_directories(ombrel_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(ombrel_${name} PUBLIC ${ARG_DEPS})
    ombrel_warnings(ombrel_${name})
    ombrel_common_headers(ombrel_${name} LAYER)
endfunction()

# ombrel_test_suite(NAME [PROCESSORS n] [COST seconds] [DEPS targets...])
# One test program per folder under tests/, built from every source in it. PROCESSORS tells ctest
# how many of its parallel slots each test of the folder takes; COST, about how long each takes,
# so that on a machine with no timings of its own yet ctest starts the long ones first.
function(ombrel_test_suite name)
    cmake_parse_arguments(ARG "" "PROCESSORS;COST" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    # Every test program leaves the software GL driver's own caches out of the leak report.
    add_executable(test_${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/gl_driver_leaks.cpp")
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(test_${name} PRIVATE OMBREL_ASSET_DIR="${OMBREL_ASSET_DIR}")
    ombrel_warnings(test_${name})
    ombrel_common_headers(test_${name} TEST)
    # The tests run side by side, so the software rasteriser of each draws on the test's own thread
    # instead of starting threads of its own: with none of them, the test program ends with no
    # thread but its main one still running when the leak checker stops the process (the checker
    # has been seen to crash at exit while the rasteriser's idle threads were still there).
    if(NOT ARG_PROCESSORS)
        set(ARG_PROCESSORS 1)
    endif()
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES PROCESSORS ${ARG_PROCESSORS} COST ${ARG_COST}
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0")
endfunction()
