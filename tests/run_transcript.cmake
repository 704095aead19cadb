# Runs PROGRAM with CASE.in as its standard input and compares what it writes
# with the approved CASE.out (and CASE.err, CASE.status where they exist; no
# .err means nothing on standard error, no .status means status 0).  The
# actual output is kept as ACTUAL.out and ACTUAL.err for a look on mismatch.
# EMULATOR, where given, is the command that runs PROGRAM (words between
# "|"), as for a program cross-built for Windows and run under wine.  ARGS,
# where given, are PROGRAM's arguments (words between "|"): the same
# approved bytes then show that an option leaves the dialog as it was.
# PICTURE, where given, is the picture those arguments name, and CHECK the
# command that checks it against the output (check_values.py).
cmake_minimum_required(VERSION 3.25)

get_filename_component(actual_dir ${ACTUAL} DIRECTORY)
file(MAKE_DIRECTORY ${actual_dir})
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
# No picture of an earlier run is taken for this one's.
if(PICTURE)
  file(REMOVE ${PICTURE})
endif()
execute_process(
  COMMAND ${emulator} ${PROGRAM} ${arguments}
  INPUT_FILE ${CASE}.in
  OUTPUT_FILE ${ACTUAL}.out
  ERROR_FILE ${ACTUAL}.err
  RESULT_VARIABLE status
  TIMEOUT 20)

set(expected_status 0)
if(EXISTS ${CASE}.status)
  file(STRINGS ${CASE}.status expected_status LIMIT_COUNT 1)
endif()
if(NOT EXISTS ${CASE}.err)
  file(WRITE ${ACTUAL}.expected-err "")
  set(expected_err ${ACTUAL}.expected-err)
else()
  set(expected_err ${CASE}.err)
endif()

set(failures "")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CASE}.out ${ACTUAL}.out
                RESULT_VARIABLE out_differs)
if(out_differs)
  string(APPEND failures "  standard output differs: compare ${CASE}.out with ${ACTUAL}.out\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected_err} ${ACTUAL}.err
                RESULT_VARIABLE err_differs)
if(err_differs)
  string(APPEND failures "  standard error differs: compare ${expected_err} with ${ACTUAL}.err\n")
endif()
if(NOT "${status}" STREQUAL "${expected_status}")
  string(APPEND failures "  exit status ${status}, expected ${expected_status}\n")
endif()
# The picture of the last result, where one was drawn, against the values
# written (check_values.py, run by CHECK: words between "|").
if(PICTURE AND CHECK AND EXISTS ${PICTURE})
  string(REPLACE "|" ";" check "${CHECK}")
  execute_process(COMMAND ${check} ${PICTURE} ${ACTUAL}.out
                  RESULT_VARIABLE picture_differs
                  OUTPUT_VARIABLE picture_report ERROR_VARIABLE picture_report)
  if(picture_differs)
    string(APPEND failures "  the picture ${PICTURE} is not the values written:\n${picture_report}")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "transcript ${CASE}:\n${failures}")
endif()
