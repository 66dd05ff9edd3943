# The Windows program (host/windows) as a sub-build, cross-built with mingw-w64 against the test
# engine and tested under Wine by `./ordova test-windows` (ctest -L host in build/windows).
# Without the toolchain it is skipped.
find_program(ORDOVA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT ORDOVA_MINGW_CXX OR NOT EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  message(NOTICE "Windows host: skipped (no mingw-w64 toolchain; ./ordova test-windows installs it)")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(windows_host
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/host/windows
  BINARY_DIR ${CMAKE_BINARY_DIR}/windows
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DORDOVA_WARNINGS_AS_ERRORS=${ORDOVA_WARNINGS_AS_ERRORS}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
