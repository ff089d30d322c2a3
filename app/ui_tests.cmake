# Test helpers of the UI: every UI test carries the CTest label `ui` and runs without a display.

# velmora_add_ui_gtest(<name> SOURCES ... DEPS ... [QT]) : a GoogleTest executable. With QT the
# tests run under the offscreen platform with a QGuiApplication (ui_testing's gtest main).
function(velmora_add_ui_gtest name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora::ui_testing_gtest_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  velmora_target_options(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()

# velmora_add_quick_test(<name> QML_DIR <dir> [SOURCES ...] [DEPS ...]) : a Qt Quick Test suite of
# tst_*.qml files, run offscreen with the real UI globals, the Velmora.Ui module and a fake worker
# that records every UI callback (ui_testing/quick_test_setup.hpp).
function(velmora_add_quick_test name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "QML_DIR" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/app/ui_testing/src/quick_test_main.cpp ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora::ui_testing velmora::ui_qml_plugin velmora::ui_qml
                        Qt6::QuickTest)
  velmora_target_options(${name})
  add_test(NAME ${name} COMMAND ${name} -input ${ARG_QML_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# velmora_add_xvfb_test(<name> COMMAND ...) : a test that needs a real X display (whole-window
# screenshots): run under Xvfb at 1920x1080x24, no window manager, with a temporary HOME.
function(velmora_add_xvfb_test name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/app/ui_testing/run_under_xvfb ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ui)
endfunction()
