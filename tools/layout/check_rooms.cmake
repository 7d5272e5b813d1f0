# Writes the play rooms afresh into OUT and compares them with ROOMS.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "layout_tool failed")
endif()
foreach(n 1 2 3 4)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/game_world${n}.room ${ROOMS}/game_world${n}.room
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "assets/rooms/game_world${n}.room differs from the layout tool's output: run the play_rooms target")
  endif()
endforeach()
