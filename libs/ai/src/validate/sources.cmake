# Validation of decoded edit commands against a project and their lowering to engine actions.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lower_arrange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lower_clip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validate.cpp)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/validate/model_values_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/validate/plan_replay_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/validate/validate_test.cpp)
