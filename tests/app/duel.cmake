# The duel: two real client executables against the stand-ins, each from an
# empty preferences folder, played by tests/app/duel-1.script and
# duel-2.script. The duel battle server delays every packet each way by up
# to DELAY ms, relays the orders of a few steps in reverse and holds one
# order back until both clients have computed well past its step. Each
# client writes its time line (app/StepHashLog.h); the two must agree at
# every step both computed, and each must have rolled back at least once,
# at least MIN_ROLLBACK steps deep. Frames and logs stay in FRAMES.
#
#   cmake -DSTANDINS=... -DCLIENT=... -DFRAMES=... -DDATA=... -DSCRIPTS=... -DDELAY=300
#         -DLATE_ORDER=3 -DMIN_ROLLBACK=30 -DMIN_STEPS=300 -P duel.cmake
#
# With -DCOMPARE_ONLY=ON it only compares the time lines FRAMES/1/steps.txt
# and FRAMES/2/steps.txt already there (the check's own test).
set(needed FRAMES MIN_ROLLBACK MIN_STEPS)
if(NOT COMPARE_ONLY)
  list(APPEND needed STANDINS CLIENT DATA SCRIPTS DELAY LATE_ORDER)
endif()
foreach(var IN LISTS needed)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "duel.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT COMPARE_ONLY)

file(REMOVE_RECURSE "${DATA}" "${FRAMES}")
file(MAKE_DIRECTORY "${DATA}/preferences" "${DATA}/standins" "${FRAMES}/1" "${FRAMES}/2" "${FRAMES}/server")
set(ENV{XDG_DATA_HOME} "${DATA}/preferences")
set(log "${FRAMES}/duel.log")
execute_process(
  COMMAND "${STANDINS}" --folder "${DATA}/standins" --duel --delay "${DELAY}" --late-order "${LATE_ORDER}"
          --server-step-hashes "${FRAMES}/server/steps.txt"
          -- "${CLIENT}" --script "${SCRIPTS}/duel-%p.script" --capture "${FRAMES}/%p"
          --step-hashes "${FRAMES}/%p/steps.txt"
  RESULT_VARIABLE result
  OUTPUT_FILE "${log}"
  ERROR_FILE "${log}")
file(STRINGS "${log}" lines REGEX "Script|script:|\\[Exception\\]|Error|Duel|relayed|^  [0-9]")
foreach(line IN LISTS lines)
  message(STATUS "${line}")
endforeach()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The duel failed (exit ${result}); see ${log}")
endif()
endif()

# Each client's time line: the last digest of every step, its orders and
# its rollbacks.
function(read_time_line player)
  file(STRINGS "${FRAMES}/${player}/steps.txt" entries)
  set(last -1)
  set(rollbacks 0)
  set(deepest 0)
  set(orders "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^step ([0-9]+) ([0-9a-f]+)$")
      set(h${player}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
      if(CMAKE_MATCH_1 GREATER last)
        set(last ${CMAKE_MATCH_1})
      endif()
    elseif(entry MATCHES "^rollback ([0-9]+) ([0-9]+)$")
      math(EXPR depth "${CMAKE_MATCH_2} - ${CMAKE_MATCH_1}")
      math(EXPR rollbacks "${rollbacks} + 1")
      if(depth GREATER deepest)
        set(deepest ${depth})
      endif()
      message(STATUS "Player ${player} rolled back from step ${CMAKE_MATCH_2} to step ${CMAKE_MATCH_1} (${depth} steps)")
    elseif(entry MATCHES "^order ")
      list(APPEND orders "${entry}")
    endif()
  endforeach()
  set(last${player} ${last} PARENT_SCOPE)
  set(rollbacks${player} ${rollbacks} PARENT_SCOPE)
  set(deepest${player} ${deepest} PARENT_SCOPE)
  set(orders${player} "${orders}" PARENT_SCOPE)
endfunction()
read_time_line(1)
read_time_line(2)

set(common ${last1})
if(last2 LESS common)
  set(common ${last2})
endif()
message(STATUS "Player 1 computed ${last1} steps, player 2 ${last2}; ${rollbacks1} and ${rollbacks2} rollbacks, "
               "the deepest ${deepest1} and ${deepest2} steps")
if(common LESS MIN_STEPS)
  message(FATAL_ERROR "The clients computed only ${common} steps in common, fewer than ${MIN_STEPS}")
endif()
# The two clients step by step; then, when it is there, the duel server's
# own battle model (from which it read the outcome) against the first.
if(EXISTS "${FRAMES}/server/steps.txt")
  read_time_line(server)
  set(commonserver ${lastserver})
  if(last1 LESS commonserver)
    set(commonserver ${last1})
  endif()
endif()
foreach(step RANGE 0 ${common})
  if(NOT DEFINED h1_${step} OR NOT DEFINED h2_${step})
    message(FATAL_ERROR "Step ${step} is missing from a time line")
  endif()
  if(DEFINED commonserver AND step LESS_EQUAL commonserver AND NOT "${hserver_${step}}" STREQUAL "${h1_${step}}")
    message(FATAL_ERROR "The duel server's battle model differs from player 1's battle from step ${step} on "
                        "(${hserver_${step}} against ${h1_${step}})")
  endif()
  if(NOT h1_${step} STREQUAL h2_${step})
    math(EXPR from "${step} - 100")
    set(around "")
    foreach(player 1 2)
      foreach(order IN LISTS orders${player})
        if(order MATCHES "^order ([0-9]+) " AND CMAKE_MATCH_1 GREATER_EQUAL from AND CMAKE_MATCH_1 LESS_EQUAL step)
          string(APPEND around "\n  player ${player}: ${order}")
        endif()
      endforeach()
    endforeach()
    message(FATAL_ERROR "The clients' battles differ from step ${step} on (${h1_${step}} against ${h2_${step}}); "
                        "the orders of the 100 steps before it:${around}")
  endif()
endforeach()
message(STATUS "Both clients computed the same battle at each of steps 0 to ${common}")
if(DEFINED commonserver)
  message(STATUS "The duel server's battle model is the same at each of steps 0 to ${commonserver}")
endif()
foreach(player 1 2)
  if(rollbacks${player} LESS 1 OR deepest${player} LESS MIN_ROLLBACK)
    message(FATAL_ERROR "Player ${player} never rolled back ${MIN_ROLLBACK} steps or more "
                        "(${rollbacks${player}} rollbacks, the deepest ${deepest${player}})")
  endif()
endforeach()
