# Shared build rules for Velmora's libraries, tests, benchmarks and fuzzers.

# Our own code: warnings are errors; floating point stays exactly as written.
set(VELMORA_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives from inlined standard-library code at -O2.
  list(APPEND VELMORA_WARNINGS -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds
       -Wno-restrict)
endif()

function(velmora_target_options target)
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS} -ffp-contract=off -fno-fast-math)
endfunction()

# velmora_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Builds the static library velmora_<name> from libs/<name>, with its public headers under
# libs/<name>/include/velmora/<name>/.
function(velmora_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(velmora_${name} STATIC ${ARG_SOURCES})
  add_library(velmora::${name} ALIAS velmora_${name})
  target_include_directories(velmora_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                             PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(velmora_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  velmora_target_options(velmora_${name})
endfunction()

# velmora_add_tests(<lib> SOURCES ... [DEPS ...])
# One GoogleTest executable per library, linked with velmora_test_support, each test labelled with
# the library's name so that `ctest -L <lib>` runs them. Built when VELMORA_BUILD_TESTS is ON.
function(velmora_add_tests lib)
  if(VELMORA_BUILD_TESTS)
    velmora_add_test_executable(${lib} ${ARGN})
  endif()
endfunction()

function(velmora_add_test_executable lib)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(exe velmora_${lib}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE velmora_${lib} ${ARG_DEPS} velmora_test_support GTest::gtest
                        GTest::gmock GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  velmora_target_options(${exe})
  target_compile_definitions(${exe} PRIVATE
    VELMORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  include(GoogleTest)
  gtest_discover_tests(${exe} PROPERTIES LABELS ${lib} DISCOVERY_TIMEOUT 60)
endfunction()

# velmora_add_fuzzer(<name> SOURCES ... DEPS ... [MAX_LEN <bytes>]): a libFuzzer target, built only
# by the fuzz preset (VELMORA_BUILD_FUZZ). Like the tests, it sees the library's private src/
# headers. MAX_LEN raises the longest input of scripts/test's smoke run (4096 bytes otherwise) for
# a fuzzer whose faults need large inputs.
function(velmora_add_fuzzer name)
  if(VELMORA_BUILD_FUZZ)
    velmora_add_fuzz_executable(${name} ${ARGN})
  endif()
endfunction()

function(velmora_add_fuzz_executable name)
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  if(ARG_MAX_LEN)
    set_property(GLOBAL APPEND PROPERTY VELMORA_FUZZERS "fuzz_${name} ${ARG_MAX_LEN}")
  else()
    set_property(GLOBAL APPEND PROPERTY VELMORA_FUZZERS fuzz_${name})
  endif()
endfunction()
