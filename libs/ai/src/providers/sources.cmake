# Model providers: the HTTP transport, the Chat Completions and Responses clients, the provider
# client with its key resolution, and provider errors.
list(APPEND AI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_completions_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chat_completions_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curl_transport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_splice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/provider_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/provider_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/provider_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/responses_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/responses_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/turn_sender.cpp
)
list(APPEND AI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/providers/chat_completions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/providers/http_transport_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/providers/provider_client_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/providers/request_images_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/providers/responses_test.cpp
)
