# The front-end's two custom controls, on the class library's TControl.
add_library(tolvane_controls STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Gradient.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/LED.cpp)
target_include_directories(tolvane_controls PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tolvane_controls PRIVATE tolvane_policy PUBLIC spcc tolvane_core)

tolvane_add_test(tolvane_controls_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_test.cpp
  LIBS tolvane_controls)
