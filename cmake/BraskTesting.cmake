# Under Wine the test programs run through a launcher that keeps them in the
# build's own prefix, and a fixture gives the whole run one server and one
# desktop, which test programs started in parallel would otherwise each race
# to start and stop.
set(BRASK_TEST_FIXTURES)
if(BRASK_WINE AND BRASK_WINESERVER)
  # Wine's preloader keeps the address range of the system's shared page free;
  # without it a start fails now and then, silently.
  if(NOT EXISTS "${BRASK_WINE}-preloader")
    message(WARNING "${BRASK_WINE}-preloader is missing (Debian: wine64-preloader): "
      "test programs will now and then fail to start")
  endif()
  set(BRASK_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  add_executable(desktop_holder WIN32 ${PROJECT_SOURCE_DIR}/libs/libbraskbase/testing/desktop_holder.cpp)
  foreach(action start stop)
    add_test(NAME wine_session_${action} COMMAND ${CMAKE_COMMAND} -DWINE_RUN=${CMAKE_BINARY_DIR}/wine-run
      -DWINESERVER=${BRASK_WINESERVER} -DPREFIX=${BRASK_WINE_PREFIX} -DDESKTOP_HOLDER=$<TARGET_FILE:desktop_holder>
      -DACTION=${action} -P ${CMAKE_CURRENT_LIST_DIR}/wine-session.cmake)
  endforeach()
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)
  set(BRASK_TEST_FIXTURES FIXTURES_REQUIRED wine_session)
endif()

# brask_add_test(<path> [SOURCES <files...>] [LIBRARIES <targets...>])
# One GoogleTest executable named after its path ("flog/record_test" gives
# flog_record_test), built from src/<path>.cpp and linked with the base library
# unless told otherwise, and with the test-only headers. Every test case runs in a process of its own, so the
# process-wide logger and launch id start fresh in each.
function(brask_add_test path)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  string(REPLACE "/" "_" name "${path}")
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES src/${path}.cpp)
  endif()
  if(NOT ARG_LIBRARIES)
    set(ARG_LIBRARIES braskbase)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} braskbase_testing GTest::gtest GTest::gmock GTest::gtest_main)
  # Generous for Wine, whose first start sets up its prefix.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_FORCE_STDERR_LOGGING=1" ${BRASK_TEST_FIXTURES})
endfunction()
