# Precompiled headers (VARNOK_PCH): the standard library, GLM and nlohmann
# JSON, which nearly every file reads, and GoogleTest for the tests, compiled
# once per build in a host target whose flags the targets reusing it share.
# That takes a fifth off each file's compile.

if(VARNOK_PCH)
  find_package(nlohmann_json CONFIG REQUIRED)
  set(varnok_pch_source ${CMAKE_BINARY_DIR}/precompiled_host.cpp)
  file(WRITE ${varnok_pch_source} "")
  add_library(varnok_pch_host STATIC ${varnok_pch_source})
  target_link_libraries(varnok_pch_host PRIVATE glm::glm nlohmann_json::nlohmann_json)
  varnok_warnings(varnok_pch_host)
endif()

# varnok_precompiled(TARGET library|test|test-host): TARGET compiles with the
# library set precompiled, or the test set, whose host is varnok_test_support.
function(varnok_precompiled target set)
  if(NOT VARNOK_PCH)
    return()
  endif()
  if(set STREQUAL "test-host")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/precompiled.h)
  elseif(set STREQUAL "test")
    target_precompile_headers(${target} REUSE_FROM varnok_test_support)
  else()
    target_precompile_headers(${target} REUSE_FROM varnok_pch_host)
  endif()
endfunction()

if(VARNOK_PCH)
  target_precompile_headers(varnok_pch_host PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
endif()
