# Test script: runs the generator for FIGURE into OUTPUT and fails unless the bytes equal
# EXPECTED, the figure the package holds.
execute_process(COMMAND ${GENERATOR} ${FIGURE} ${OUTPUT} RESULT_VARIABLE status
                ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "figuregen ${FIGURE} failed (${status}):\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "figuregen ${FIGURE} wrote other bytes than ${EXPECTED}:\n${log}")
endif()
