# cmake -DWINE_RUN=<launcher> -DWINESERVER=<program> -DPREFIX=<folder>
#       -DDESKTOP_HOLDER=<program> -DACTION=start|stop -P wine-session.cmake
# Starts a Wine server for the prefix that stays until it is stopped, boots the
# prefix and holds its desktop open; or stops the server together with every
# program still running in the prefix. Touches no other prefix's server.
set(ENV{WINEPREFIX} "${PREFIX}")

function(end_server)
  # 1: no server was running.
  execute_process(COMMAND "${WINESERVER}" -k RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND "${WINESERVER}" -w)
  elseif(NOT result EQUAL 1)
    message(FATAL_ERROR "wineserver -k failed: ${result}")
  endif()
endfunction()

# What it starts stays behind: it must not hold the caller's output open, or
# whoever reads that (CTest) waits for it to end.
function(run_detached what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result
    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "${PREFIX}")
  # Discovering the tests runs each test program before this, on a server the
  # program started itself, which ends a few seconds after its last program
  # and takes the prefix's services with it. The run gets a server of its own.
  end_server()
  run_detached("wineserver -p" "${WINESERVER}" -p)
  run_detached("wineboot" "${WINE_RUN}" wineboot)
  # Exit codes: see the holder's source.
  run_detached("the desktop holder" "${WINE_RUN}" "${DESKTOP_HOLDER}")
elseif(ACTION STREQUAL "stop")
  end_server()
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
