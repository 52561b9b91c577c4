# brask_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>])
# One GoogleTest executable; every test case runs in a process of its own, so
# the process-wide logger and launch id start fresh in each.
function(brask_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  # Generous for Wine, whose first start sets up its prefix.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_FORCE_STDERR_LOGGING=1")
endfunction()
