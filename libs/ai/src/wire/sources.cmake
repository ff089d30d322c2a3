# Wire types and the tool-call decoder, and the Responses stream event records.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/decode.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/enums.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/generator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/raw_json.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/remap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/responses_event.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/wire/value_checks.cpp)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/decode_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/remap_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/responses_event_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/value_checks_test.cpp)

velmora_add_fuzzer(ai_wire_command SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/command_fuzz.cpp DEPS velmora::ai)
velmora_add_fuzzer(ai_responses_event SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/wire/responses_event_fuzz.cpp
                   DEPS velmora::ai)
