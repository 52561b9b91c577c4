# Under Wine one server for the prefix serves the whole test run: test
# programs started in parallel would otherwise each race to start their own
# and to stop it again.
set(BRASK_TEST_FIXTURES)
if(BRASK_WINE AND BRASK_WINESERVER)
  foreach(action start stop)
    add_test(NAME wine_server_${action} COMMAND ${CMAKE_COMMAND} -DWINE=${BRASK_WINE} -DWINESERVER=${BRASK_WINESERVER}
      -DACTION=${action} -P ${CMAKE_CURRENT_LIST_DIR}/wine-server.cmake)
  endforeach()
  set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
  set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)
  set(BRASK_TEST_FIXTURES FIXTURES_REQUIRED wine_server)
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
