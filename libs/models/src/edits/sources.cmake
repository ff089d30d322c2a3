# Checked edit operations on a project.
set(_edits_src ${CMAKE_CURRENT_SOURCE_DIR}/src/edits)
set(_edits_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/edits)

list(APPEND MODELS_SOURCES
  ${_edits_src}/support.cpp
  ${_edits_src}/transitions.cpp
  ${_edits_src}/audio_speed.cpp
  ${_edits_src}/look.cpp
  ${_edits_src}/split_trim.cpp
  ${_edits_src}/layout.cpp
  ${_edits_src}/params.cpp
  ${_edits_src}/media.cpp
  ${_edits_src}/generated.cpp
)

list(APPEND MODELS_TEST_SOURCES
  ${_edits_tests}/transitions_test.cpp
  ${_edits_tests}/audio_speed_test.cpp
  ${_edits_tests}/look_test.cpp
  ${_edits_tests}/split_trim_test.cpp
  ${_edits_tests}/layout_test.cpp
  ${_edits_tests}/params_test.cpp
  ${_edits_tests}/media_test.cpp
  ${_edits_tests}/generated_test.cpp
)
