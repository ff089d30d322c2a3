# The agent folder: skills (built-in and the user's), rules and slash commands.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/agent_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_skill_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skills.cpp
)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/extend/agent_folder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/extend/skills_test.cpp
)
