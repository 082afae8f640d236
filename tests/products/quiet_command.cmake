# Runs COMMAND with OUTPUT as its arguments, and fails unless it succeeds without printing anything.
execute_process(COMMAND ${COMMAND} ${OUTPUT} OUTPUT_VARIABLE printed ERROR_VARIABLE printed RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT printed STREQUAL "")
  message(FATAL_ERROR "The command ended with ${code}, and printed:\n${printed}")
endif()
