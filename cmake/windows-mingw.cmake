# Cross-builds for 64-bit Windows with MinGW-w64 (POSIX threads, which Qt
# needs for std::thread and std::call_once) and runs the results under Wine.
# Used for Qt Core and GoogleTest themselves and for this project.
include(${CMAKE_CURRENT_LIST_DIR}/windows-cache.cmake)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER ${BRASK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRASK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BRASK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRASK_MINGW_TRIPLE} "${BRASK_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: the compiler's runtime and winpthread linked in,
# so nothing but system DLLs is loaded (and locked) beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# A Qt for Windows takes its tools (moc, rcc) from the host's Qt.
set(QT_HOST_PATH ${BRASK_HOST_QT_PATH})
set(QT_HOST_PATH_CMAKE_DIR ${BRASK_HOST_QT_CMAKE_DIR})
# The root-path rules would hide GoogleTest's package without this.
set(GTest_DIR "${BRASK_WINDOWS_PREFIX}/lib/cmake/GTest")

# Debian keeps the Wine programs outside PATH. Tests run under Wine when it is
# there (cmake/BraskTesting.cmake).
find_program(BRASK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(BRASK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
