# Runs PROGRAM with ARGUMENTS and a wrong erase, and fails unless it ends
# with EXPECTED_STATUS and its standard error holds EXPECTED: a ctest of its
# own checks either, not both.
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} --erase since x
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL EXPECTED_STATUS)
    message(FATAL_ERROR "exit status ${status}, not ${EXPECTED_STATUS}; standard error:\n${err}")
endif()
string(FIND "${err}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks \"${EXPECTED}\":\n${err}")
endif()
