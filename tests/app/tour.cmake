# The tour: the real client executable against the stand-in servers, played
# by tests/app/tour.script from an empty preferences folder, exactly as a
# first launch. Its frames and its whole log stay in FRAMES for the eye.
#
#   cmake -DSTANDINS=... -DCLIENT=... -DSCRIPT=... -DFRAMES=... -DDATA=... -P tour.cmake
foreach(var STANDINS CLIENT SCRIPT FRAMES DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "tour.cmake needs -D${var}=...")
  endif()
endforeach()

# A first launch: nothing stored, no frames of an earlier run.
file(REMOVE_RECURSE "${DATA}" "${FRAMES}")
file(MAKE_DIRECTORY "${DATA}/preferences" "${DATA}/standins" "${FRAMES}")
set(ENV{XDG_DATA_HOME} "${DATA}/preferences")
set(log "${FRAMES}/tour.log")
execute_process(
  COMMAND "${STANDINS}" --folder "${DATA}/standins" -- "${CLIENT}" --script "${SCRIPT}" --capture "${FRAMES}"
  RESULT_VARIABLE result
  OUTPUT_FILE "${log}"
  ERROR_FILE "${log}")

# The script's own lines, and the client's failures, in the test's output.
file(STRINGS "${log}" lines REGEX "Script|script:|\\[Exception\\]|Error")
foreach(line IN LISTS lines)
  message(STATUS "${line}")
endforeach()
file(GLOB frames "${FRAMES}/*.png")
list(LENGTH frames count)
message(STATUS "${count} frames in ${FRAMES}; the whole log in ${log}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The tour failed (exit ${result}); see ${log}")
endif()
# The mission of the missions panel reached the realm server as the
# player's own order.
file(STRINGS "${log}" orders REGEX "^Orders the realm server acknowledged:")
if(NOT orders MATCHES " StartMission")
  message(FATAL_ERROR "The realm server received no StartMission order (${orders}); see ${log}")
endif()
# The shop's purchase reached the realm server and its celebration was
# confirmed; the blacksmith's workbench was left with its weapon unordered.
foreach(order IN ITEMS StartShopTransaction AcknowledgeShopPurchase ClearCraftingItemFromCell)
  string(FIND "${orders} " " ${order} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The realm server received no ${order} order (${orders}); see ${log}")
  endif()
endforeach()
