# The windows and the program Tolvane. The stored designs (forms/*.tfd) and
# pictures (resources/*.xpm) are compiled in as texts.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

file(GLOB tolvane_designs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.tfd)
file(GLOB tolvane_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.xpm)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tolvane_designs} ${tolvane_pictures})

function(tolvane_text_table files out_var)
  set(entries "")
  foreach(file ${files})
    file(READ ${file} text)
    get_filename_component(name ${file} NAME_WE)
    string(APPEND entries "      {\"${name}\", R\"tolvane(${text})tolvane\"},\n")
  endforeach()
  set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()
tolvane_text_table("${tolvane_designs}" TOLVANE_DESIGN_ENTRIES)
tolvane_text_table("${tolvane_pictures}" TOLVANE_PICTURE_ENTRIES)
set(tolvane_stored_data ${CMAKE_CURRENT_BINARY_DIR}/StoredData.cpp)
file(CONFIGURE OUTPUT ${tolvane_stored_data} @ONLY CONTENT [=[
// Generated from frontend/forms and frontend/resources.
#include "StoredResources.h"

const std::vector<std::pair<const char*, const char*>>& StoredDesigns() {
  static const std::vector<std::pair<const char*, const char*>> designs = {
@TOLVANE_DESIGN_ENTRIES@  };
  return designs;
}

const std::vector<std::pair<const char*, const char*>>& StoredPictures() {
  static const std::vector<std::pair<const char*, const char*>> pictures = {
@TOLVANE_PICTURE_ENTRIES@  };
  return pictures;
}
]=])

file(GLOB tolvane_window_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(REMOVE_ITEM tolvane_window_sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
add_library(tolvane_windows STATIC ${tolvane_window_sources} ${tolvane_stored_data})
target_include_directories(tolvane_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tolvane_windows PRIVATE tolvane_policy PUBLIC tolvane_core tolvane_controls spcc)

# The SCSI library is found in the program directory through the run path.
add_executable(Tolvane ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(Tolvane PRIVATE tolvane_policy tolvane_windows)
set_target_properties(Tolvane PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/Windows_tests.cmake)
  include(${CMAKE_CURRENT_SOURCE_DIR}/tests/Windows_tests.cmake)
endif()
