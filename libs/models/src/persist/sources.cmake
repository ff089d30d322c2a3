# The project file format: record tables, reader and writer, schema stamp and migration, loading
# checks and the atomic save.
set(_persist_src ${CMAKE_CURRENT_SOURCE_DIR}/src/persist)
set(_persist_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/persist)

list(APPEND MODELS_SOURCES
  ${_persist_src}/atomic_save.cpp
  ${_persist_src}/checks.cpp
  ${_persist_src}/io_error.cpp
  ${_persist_src}/project_file.cpp
  ${_persist_src}/records_clip.cpp
  ${_persist_src}/records_generated.cpp
  ${_persist_src}/records_project.cpp
  ${_persist_src}/schema.cpp
  ${_persist_src}/values.cpp
)

list(APPEND MODELS_TEST_SOURCES
  ${_persist_tests}/atomic_save_test.cpp
  ${_persist_tests}/decode_messages_test.cpp
  ${_persist_tests}/load_test.cpp
  ${_persist_tests}/project_format_test.cpp
  ${_persist_tests}/text_forms_test.cpp
)

velmora_add_fuzzer(models_project_load SOURCES ${_persist_tests}/project_load_fuzz.cpp DEPS velmora::models)
