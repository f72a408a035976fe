# GoogleTest through CTest. Test programs go to build/tests/, not into the
# program directory.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

set(TOLVANE_TEST_DIR ${CMAKE_BINARY_DIR}/tests)

# tolvane_add_test(<name> SOURCES ... [LIBS ...])
# Builds one test program and registers each of its tests with CTest. Tests
# learn the program directory from TOLVANE_PROGRAM_DIR.
function(tolvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tolvane_policy GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    TOLVANE_PROGRAM_DIR="${TOLVANE_PROGRAM_DIR}"
    TOLVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TOLVANE_TEST_DIR})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
