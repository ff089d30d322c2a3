# The project model's types and value algorithms.
set(_model_src ${CMAKE_CURRENT_SOURCE_DIR}/src/model)
set(_model_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/model)

list(APPEND MODELS_SOURCES
  ${_model_src}/ids.cpp
  ${_model_src}/error.cpp
  ${_model_src}/kinds.cpp
)

list(APPEND MODELS_TEST_SOURCES
)
