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

# The edit tests join once the model area's implementation is listed (they link against it).
list(APPEND MODELS_TEST_SOURCES
)
