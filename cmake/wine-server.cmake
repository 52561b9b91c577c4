# cmake -DWINESERVER=<program> -DACTION=start|stop -P wine-server.cmake
# Starts a Wine server for $ENV{WINEPREFIX} that stays until it is stopped, or
# stops it together with every program still running in that prefix.
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  execute_process(COMMAND "${WINESERVER}" -p RESULT_VARIABLE result)
  # 2: a server for the prefix runs already.
  if(NOT result EQUAL 0 AND NOT result EQUAL 2)
    message(FATAL_ERROR "wineserver -p failed: ${result}")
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
