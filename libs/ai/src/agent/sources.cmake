# The agent loop: conversation types, host interfaces, image budget, system prompt, project
# description and change summaries.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text_util.cpp
)
list(APPEND AI_TEST_SOURCES
)
