# Fills gaps between the compiler and its standard library. clang 14 (Debian's) with libstdc++ 12
# lacks std::source_location; the fuzz build is clang's, so it takes a stand-in header then.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("
#include <source_location>
int main() { return static_cast<int>(std::source_location::current().line()); }
" PAVENO_HAVE_SOURCE_LOCATION)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT PAVENO_HAVE_SOURCE_LOCATION)
  message(STATUS "std::source_location missing: using cmake/compat/source_location")
  include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
endif()
