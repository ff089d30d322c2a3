# The project model's types and value algorithms.
set(_model_src ${CMAKE_CURRENT_SOURCE_DIR}/src/model)
set(_model_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/model)

# The sticker pictures are compiled into the library: one byte array per file, in catalogue
# row order. Regenerated whenever a picture changes.
set(_sticker_assets heart.png star.png smiley.png bolt.png bubble.png flower.png star_spin.gif heart_beat.png)
set(_sticker_cpp "// Generated from libs/models/assets/stickers; do not edit.\n")
string(APPEND _sticker_cpp "#include \"model/sticker_images.hpp\"\n\n#include <array>\n\nnamespace velmora::models::detail {\nnamespace {\n")
set(_sticker_index 0)
set(_sticker_spans "")
foreach(_asset ${_sticker_assets})
  set(_path ${CMAKE_CURRENT_SOURCE_DIR}/assets/stickers/${_asset})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_path})
  file(READ ${_path} _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _sticker_cpp "constexpr std::uint8_t kImage${_sticker_index}[] = {${_bytes}};\n")
  string(APPEND _sticker_spans "    std::span<const std::uint8_t>(kImage${_sticker_index}),\n")
  math(EXPR _sticker_index "${_sticker_index} + 1")
endforeach()
string(APPEND _sticker_cpp "\nconst std::array<std::span<const std::uint8_t>, kStickerImageCount> kImages{\n${_sticker_spans}};\n\n}  // namespace\n\n")
string(APPEND _sticker_cpp "std::span<const std::uint8_t> sticker_image(std::size_t index) noexcept {\n  return index < kImages.size() ? kImages[index] : std::span<const std::uint8_t>{};\n}\n\n}  // namespace velmora::models::detail\n")
set(_sticker_out ${CMAKE_CURRENT_BINARY_DIR}/generated/sticker_images.cpp)
file(WRITE ${_sticker_out}.tmp "${_sticker_cpp}")
configure_file(${_sticker_out}.tmp ${_sticker_out} COPYONLY)

list(APPEND MODELS_SOURCES
  ${_model_src}/ids.cpp
  ${_model_src}/error.cpp
  ${_model_src}/kinds.cpp
  ${_model_src}/easing.cpp
  ${_model_src}/param.cpp
  ${_model_src}/animated_param.cpp
  ${_model_src}/time_convert.cpp
  ${_model_src}/retime.cpp
  ${_model_src}/transform.cpp
  ${_model_src}/looks.cpp
  ${_model_src}/generator.cpp
  ${_model_src}/text_case.cpp
  ${_model_src}/catalogue.cpp
  ${_model_src}/effect_instance.cpp
  ${_model_src}/track.cpp
  ${_model_src}/timeline.cpp
  ${_model_src}/markers.cpp
  ${_model_src}/project.cpp
  ${_sticker_out}
)

list(APPEND MODELS_TEST_SOURCES
  ${_model_tests}/ids_test.cpp
  ${_model_tests}/easing_test.cpp
  ${_model_tests}/param_test.cpp
  ${_model_tests}/animated_param_test.cpp
  ${_model_tests}/retime_test.cpp
  ${_model_tests}/clip_test.cpp
  ${_model_tests}/generator_test.cpp
  ${_model_tests}/text_case_test.cpp
  ${_model_tests}/catalogue_test.cpp
  ${_model_tests}/effect_instance_test.cpp
  ${_model_tests}/timeline_test.cpp
)

# The no-allocation checks replace the global allocator, so they get an executable of their own.
if(VELMORA_BUILD_TESTS)
  add_executable(velmora_models_alloc_tests ${_model_tests}/no_alloc_test.cpp)
  target_link_libraries(velmora_models_alloc_tests PRIVATE velmora_models GTest::gtest GTest::gtest_main)
  velmora_target_options(velmora_models_alloc_tests)
  include(GoogleTest)
  gtest_discover_tests(velmora_models_alloc_tests PROPERTIES LABELS models DISCOVERY_TIMEOUT 60)
endif()
