# Runs PROGRAM on INPUT and passes only when a sanitizer reported undefined behaviour and the
# program stopped there (a non-zero exit), not when it printed the report and carried on.
execute_process(COMMAND ${PROGRAM} ${INPUT} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT errors MATCHES "runtime error")
    message(FATAL_ERROR "no sanitizer report for ${INPUT}:\n${output}\n${errors}")
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "the sanitizer reported undefined behaviour and the program went on:\n${errors}")
endif()
message(STATUS "stopped on the report (exit ${result})")
