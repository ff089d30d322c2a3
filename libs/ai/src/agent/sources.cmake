# The agent loop: conversation types, host interfaces, image budget, system prompt, project
# description and change summaries.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/change_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_budget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loop_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prompt_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_prompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/turn_loop.cpp
)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/change_summary_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/image_budget_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/loop_helpers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/project_snapshot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/system_prompt_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/turn_loop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/agent/whole_prompt_test.cpp
)
