# Model providers: the HTTP transport, the Chat Completions and Responses clients, the provider
# client with its key resolution, and provider errors.
find_package(CURL REQUIRED)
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
list(APPEND AI_PRIVATE_DEPS CURL::libcurl)

# The tests' fake model server uses cpp-httplib; link it to the test program once that exists.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELMORA_AI_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
function(velmora_ai_link_test_server)
  if(TARGET velmora_ai_tests)
    target_link_libraries(velmora_ai_tests PRIVATE PkgConfig::VELMORA_AI_HTTPLIB)
  endif()
endfunction()
cmake_language(DEFER CALL velmora_ai_link_test_server)
