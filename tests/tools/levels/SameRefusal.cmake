# Fails unless `solve` and `analyse --board` both refuse BOARD with exit code 2, the same message on
# stderr and nothing on stdout.
execute_process(COMMAND "${TOOL}" solve "${BOARD}"
  RESULT_VARIABLE solveCode OUTPUT_VARIABLE solveOut ERROR_VARIABLE solveError)
execute_process(COMMAND "${TOOL}" analyse --board "${BOARD}"
  RESULT_VARIABLE analyseCode OUTPUT_VARIABLE analyseOut ERROR_VARIABLE analyseError)
if(NOT solveCode EQUAL 2 OR NOT analyseCode EQUAL 2)
  message(FATAL_ERROR "exit codes: solve ${solveCode}, analyse ${analyseCode}")
endif()
if(solveError STREQUAL "" OR NOT solveError STREQUAL analyseError)
  message(FATAL_ERROR "solve said: ${solveError}analyse said: ${analyseError}")
endif()
if(NOT solveOut STREQUAL "" OR NOT analyseOut STREQUAL "")
  message(FATAL_ERROR "output on a refused board: ${solveOut}${analyseOut}")
endif()
message(STATUS "both refused it: ${solveError}")
