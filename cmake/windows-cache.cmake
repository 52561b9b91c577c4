# The folder that holds Qt Core and GoogleTest built for Windows: one per Qt
# version, compiler version and linkage, in the user's cache, so that every
# clone on the machine shares it. Run with `cmake -P` it prints the folder on
# standard output.

file(GLOB _brask_host_qt_version_files /usr/lib/*/cmake/Qt6/Qt6ConfigVersionImpl.cmake)
list(GET _brask_host_qt_version_files 0 _brask_host_qt_version_file)
file(STRINGS "${_brask_host_qt_version_file}" _brask_qt_version_line REGEX "set\\(PACKAGE_VERSION ")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" BRASK_HOST_QT_VERSION "${_brask_qt_version_line}")
# The host's Qt tools (moc, rcc) and the folder of its Qt6* CMake packages.
set(BRASK_HOST_QT_PATH /usr)
cmake_path(GET _brask_host_qt_version_file PARENT_PATH _brask_host_qt_cmake_dir)
cmake_path(GET _brask_host_qt_cmake_dir PARENT_PATH BRASK_HOST_QT_CMAKE_DIR)

set(BRASK_MINGW_TRIPLE x86_64-w64-mingw32)
execute_process(COMMAND ${BRASK_MINGW_TRIPLE}-gcc-posix -dumpversion
  OUTPUT_VARIABLE _brask_mingw_version OUTPUT_STRIP_TRAILING_WHITESPACE)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_brask_cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(_brask_cache_home "$ENV{HOME}/.cache")
endif()
set(BRASK_WINDOWS_PREFIX
  "${_brask_cache_home}/brask/windows-qt${BRASK_HOST_QT_VERSION}-mingw${_brask_mingw_version}-static")

# On standard output, where message() would use standard error.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${BRASK_WINDOWS_PREFIX}")
endif()
