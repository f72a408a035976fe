# Window tests. Each test process runs in a program directory of its own
# (ProgramDirMain.cpp), so that settings files and the SCSI library of one
# test never meet another's.
add_library(FakeQuorvel SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/FakeQuorvel.cpp)
target_link_libraries(FakeQuorvel PRIVATE tolvane_policy doscalls)
set_target_properties(FakeQuorvel PROPERTIES OUTPUT_NAME Quorvel
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fake-quorvel)

file(GLOB tolvane_window_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
# The custom controls' tests are a program of their own (Controls.cmake).
list(REMOVE_ITEM tolvane_window_tests ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp)
add_executable(tolvane_windows_tests ${tolvane_window_tests} ${CMAKE_CURRENT_LIST_DIR}/ProgramDirMain.cpp)
# The router too, so that a test can open it as another program would.
target_link_libraries(tolvane_windows_tests PRIVATE tolvane_policy tolvane_windows aspirouter_device GTest::gtest)
# The wave files and test helpers of the class library's own tests, and
# those that the front-end's logic tests share.
target_include_directories(tolvane_windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/spcc/gui/tests
                           ${CMAKE_CURRENT_LIST_DIR}/../core/tests)
add_dependencies(tolvane_windows_tests FakeQuorvel)
target_compile_definitions(tolvane_windows_tests PRIVATE
  TOLVANE_PROGRAM_DIR="${TOLVANE_PROGRAM_DIR}"
  TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVANE_FAKE_QUORVEL="$<TARGET_FILE:FakeQuorvel>"
  TOLVANE_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
set_target_properties(tolvane_windows_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${TOLVANE_TEST_DIR} BUILD_RPATH "$ORIGIN")
gtest_discover_tests(tolvane_windows_tests
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60)
