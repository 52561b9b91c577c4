# cmake -DWINE=<program> -DWINESERVER=<program> -DACTION=start|stop -P wine-server.cmake
# Starts a Wine server for $ENV{WINEPREFIX}, with the prefix's system services,
# that stays until it is stopped; or stops it together with every program
# still running in that prefix.
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  # The server and the services stay behind: they must not hold the caller's
  # output open, or whoever reads it (CTest) waits for them to end. The
  # services would otherwise start with, and keep, the first test's output.
  execute_process(COMMAND "${WINESERVER}" -p RESULT_VARIABLE result
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  # 2: a server for the prefix runs already.
  if(NOT result EQUAL 0 AND NOT result EQUAL 2)
    message(FATAL_ERROR "wineserver -p failed: ${result}")
  endif()
  execute_process(COMMAND "${WINE}" wineboot RESULT_VARIABLE result
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot failed: ${result}")
  endif()
elseif(ACTION STREQUAL "stop")
  # 1: no server was running.
  execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND "${WINESERVER}" -w)
  elseif(NOT result EQUAL 1)
    message(FATAL_ERROR "wineserver -k failed: ${result}")
  endif()
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
