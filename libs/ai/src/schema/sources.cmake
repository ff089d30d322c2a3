# JSON Schema documents of the edit tools and the tool list offered to the model.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/src/schema/fragments.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/schema/tool_specs.cpp)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/schema/tool_specs_test.cpp)
