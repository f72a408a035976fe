# One place for compiler policy. Our targets link tolvane_policy; third-party
# code never does.
option(TOLVANE_WERROR "Treat warnings as errors (CI)" OFF)

add_library(tolvane_policy INTERFACE)
target_compile_features(tolvane_policy INTERFACE cxx_std_20)
target_compile_options(tolvane_policy INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wformat=2)
if(TOLVANE_WERROR)
  target_compile_options(tolvane_policy INTERFACE -Werror)
endif()
set(CMAKE_CXX_EXTENSIONS OFF)
