# Wire types and the tool-call decoder, and the Responses stream event records.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/enums.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/generator.cpp)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/decode_test.cpp)
