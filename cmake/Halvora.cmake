# Compiler flags, the dependencies as imported targets, and the helpers every folder uses to declare its targets.
include_guard(GLOBAL)

# Warnings fail the build: a new one is seen at once, not buried in a long log.
set(HALVORA_WARNINGS -Wall -Wextra -Werror)

if(HALVORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(HALVORA_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(HALVORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "HALVORA_FUZZ needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(LWS REQUIRED IMPORTED_TARGET libwebsockets)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(TINYOBJLOADER REQUIRED IMPORTED_TARGET tinyobjloader)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
find_package(OpenGL REQUIRED)
# protobuf-lite only: the upload messages are built with optimize_for = LITE_RUNTIME.
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(X11 REQUIRED)

# tolua++ ships only a static library and no pkg-config file.
add_library(halvora_tolua STATIC IMPORTED GLOBAL)
set_target_properties(halvora_tolua PROPERTIES
    IMPORTED_LOCATION /usr/lib/libtolua++5.1.a
    INTERFACE_INCLUDE_DIRECTORIES /usr/include
    INTERFACE_LINK_LIBRARIES PkgConfig::LUA)

# Recast and Detour ship no pkg-config file; their headers sit under <recastnavigation/...>.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(DETOUR_TILE_CACHE_LIBRARY DetourTileCache REQUIRED)
add_library(halvora_recast INTERFACE IMPORTED GLOBAL)
set_target_properties(halvora_recast PROPERTIES
    INTERFACE_LINK_LIBRARIES
    "${DETOUR_CROWD_LIBRARY};${DETOUR_TILE_CACHE_LIBRARY};${DETOUR_LIBRARY};${RECAST_LIBRARY}")

# chipmunk ships no pkg-config file; its headers sit under <chipmunk/...>.
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
add_library(halvora_chipmunk INTERFACE IMPORTED GLOBAL)
set_target_properties(halvora_chipmunk PROPERTIES INTERFACE_LINK_LIBRARIES "${CHIPMUNK_LIBRARY};m")

# halvora_library(NAME SOURCES_IN dir... [INCLUDES dir...] [DEPS target...])
# One static library per layer, made of every .cpp/.c under the given folders; a layer without sources is an
# error, not an empty library.
function(halvora_library name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES_IN;INCLUDES;DEPS")
    set(srcs)
    foreach(dir IN LISTS A_SOURCES_IN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
        list(APPEND srcs ${found})
    endforeach()
    if(NOT srcs)
        message(FATAL_ERROR "library ${name}: no .cpp or .c files under ${A_SOURCES_IN}")
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${A_INCLUDES})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_compile_options(${name} PRIVATE ${HALVORA_WARNINGS})
endfunction()

# halvora_test(NAME DIR dir DEPS target... [ENV VAR=value...])
# One GoogleTest executable per folder of test files; each case becomes a CTest test. Every test executable
# shares tests/support: its entry point (which also runs a test's helper processes) and the per-process set-up.
# Tests of code shared between threads are written in DIR/threads/: they make a second executable,
# NAME_threads, whose tests carry the label "threads" and which the target thread_tests builds, so a new one
# joins the ThreadSanitizer run (ctest -L threads) by where it is written. The folder's helper sources (its
# .cpp files not named *_test.cpp) and headers serve both.
function(halvora_test name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "DIR" "DEPS;ENV")
    file(GLOB found CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
    if(NOT found)
        message(FATAL_ERROR "test ${name}: no .cpp files in ${A_DIR}")
    endif()
    _halvora_test_executable(${name} "${found}" "" "${A_DEPS}" "${A_ENV}" "")
    file(GLOB threaded CONFIGURE_DEPENDS "${A_DIR}/threads/*.cpp")
    if(threaded)
        set(helpers ${found})
        list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
        _halvora_test_executable(${name}_threads "${threaded};${helpers}" "${A_DIR}" "${A_DEPS}" "${A_ENV}"
                                 threads)
        if(NOT TARGET thread_tests)
            add_custom_target(thread_tests)
        endif()
        add_dependencies(thread_tests ${name}_threads)
    endif()
endfunction()

# The helpers and fixtures of the folder are found from DIR/threads/ through `includes`.
function(_halvora_test_executable name sources includes deps env label)
    add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_environment.cpp
                   ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    target_include_directories(${name} PRIVATE ${includes} ${CMAKE_SOURCE_DIR}/tests/support)
    # engine_net for the process-wide network set-up each test process makes before any thread starts.
    target_link_libraries(${name} PRIVATE ${deps} engine_net GTest::gmock GTest::gtest Threads::Threads)
    target_compile_options(${name} PRIVATE ${HALVORA_WARNINGS})
    target_compile_definitions(${name} PRIVATE
        HALVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HALVORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
        HALVORA_TEST_SETTINGS="${CMAKE_SOURCE_DIR}/tests/fixtures/settings.json"
        HALVORA_TEST_HOME="${CMAKE_BINARY_DIR}/testhome/${name}")
    # The environment is set inside each test process (tests/support), so a test run by hand sees the same.
    set(properties)
    if(env)
        # Escaped, so that several variables stay one value of ENVIRONMENT.
        string(REPLACE ";" "\\;" env "${env}")
        list(APPEND properties ENVIRONMENT "${env}")
    endif()
    if(label)
        list(APPEND properties LABELS ${label})
    endif()
    if(properties)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    else()
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# halvora_bench(NAME SOURCES file... DEPS target...): a Google Benchmark program in build/bench/.
function(halvora_bench name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;DEPS")
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark Threads::Threads)
    target_compile_options(${name} PRIVATE ${HALVORA_WARNINGS})
    target_compile_definitions(${name} PRIVATE
        HALVORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HALVORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# halvora_fuzzer(NAME SOURCES file... DEPS target...): a libFuzzer target in build-fuzz/fuzz/; its corpus is
# fuzz/corpus/NAME/.
function(halvora_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;DEPS")
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_compile_options(${name} PRIVATE ${HALVORA_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    add_dependencies(fuzzers ${name})
endfunction()
