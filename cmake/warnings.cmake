# Our own targets build with every common warning on; with VARNOK_WERROR
# (CI) they are errors.

function(varnok_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(VARNOK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 inlines std::string's `"text" + string` at -O3 and then reports
      # an overlap in it that cannot happen; it stays a warning there.
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
  if(VARNOK_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 drops the diagnostic pragmas of a precompiled header: those with
    # which <bits/char_traits.h> turns these off for its own inlined code then
    # no longer hold, and std::string code warns falsely. CI's Release build
    # compiles without precompiled headers and keeps them.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unity file includes our .cpp files, so GCC takes each for a header and
    # reports a class that uses a type of the file's anonymous namespace, as it
    # would in a header shared by several files. Every file compiled alone
    # (the tests build) still has the check where it means something.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(EMSCRIPTEN)
    # The browser's C++ library has coroutines only as <experimental/coroutine>
    # (engine/core/std_compat.h), which its clang reports as deprecated in
    # C++20 at every use; and emscripten's EM_ASM names its arguments $0, $1.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
  endif()
  if(VARNOK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow analysis sees sanitizer instrumentation as reads of
    # uninitialised memory inside std::variant, std::function and <regex>.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# A library of ours: sources, the project root as include base, warnings.
function(varnok_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  varnok_warnings(${name})
  varnok_precompiled(${name} library)
endfunction()

# A GoogleTest program registered with CTest, one test per case. Each case
# has a minute (the slowest take a few seconds, about ten with the
# sanitizers on two loaded cores), so one that hangs fails alone instead of
# stalling the run.
function(varnok_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} varnok_test_support GTest::gtest_main)
  varnok_warnings(${name})
  varnok_precompiled(${name} test)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
    PROPERTIES TIMEOUT 60 ENVIRONMENT "VARNOK_DATA=${PROJECT_SOURCE_DIR}/data")
endfunction()
