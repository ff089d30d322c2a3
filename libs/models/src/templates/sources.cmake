# Templates: template documents, slot filling and template bundles.
set(_templates_src ${CMAKE_CURRENT_SOURCE_DIR}/src/templates)
set(_templates_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/templates)

list(APPEND MODELS_SOURCES
  ${_templates_src}/bundle.cpp
  ${_templates_src}/bundle_manifest.cpp
  ${_templates_src}/bundle_unpack.cpp
  ${_templates_src}/template_file.cpp
  ${_templates_src}/template_fill.cpp
)

list(APPEND MODELS_TEST_SOURCES
  ${_templates_tests}/bundle_test.cpp
  ${_templates_tests}/template_test.cpp
)
