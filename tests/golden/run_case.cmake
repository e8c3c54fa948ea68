# cmake -P script: runs one golden case and compares the runner's standard output with the
# case's `expected`. Arguments: RUNNER, CASE_DIR, EXAMPLES_DIR, ACTUAL (where this case alone
# writes the output it got), and FROM_LISTING: when ON, the program of every example the case
# opens comes from the example's listing instead (--import of the .txt beside the .qv, which
# replaces program memory and keeps the registers and settings of the .qv), so the output must
# be the same.

function(fail text)
  message(FATAL_ERROR "golden case ${CASE_DIR}:\n${text}")
endfunction()

# The next line of `text` (without its end) in `line`, the rest in `rest`.
function(split_first_line text line rest)
  string(FIND "${text}" "\n" nl)
  if(nl EQUAL -1)
    set(${line} "${text}" PARENT_SCOPE)
    set(${rest} "" PARENT_SCOPE)
  else()
    string(SUBSTRING "${text}" 0 ${nl} first)
    math(EXPR after "${nl} + 1")
    string(SUBSTRING "${text}" ${after} -1 others)
    set(${line} "${first}" PARENT_SCOPE)
    set(${rest} "${others}" PARENT_SCOPE)
  endif()
endfunction()

# A JSON object on one line becomes one member per line, so that a difference names its key.
function(one_member_per_line text out)
  if(text MATCHES "^{")
    string(REPLACE ",\"" ",\n\"" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines that differ, each shown between «» so that spaces can be seen.
function(describe_difference expected actual out)
  one_member_per_line("${expected}" expected)
  one_member_per_line("${actual}" actual)
  set(report "")
  set(number 0)
  while(NOT expected STREQUAL "" OR NOT actual STREQUAL "")
    math(EXPR number "${number} + 1")
    split_first_line("${expected}" want expected)
    split_first_line("${actual}" got actual)
    if(NOT want STREQUAL got)
      string(APPEND report "  line ${number}\n"
                           "    expected «${want}»\n"
                           "    got      «${got}»\n")
    endif()
  endwhile()
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

foreach(file args expected)
  if(NOT EXISTS ${CASE_DIR}/${file})
    fail("the case has no `${file}` file")
  endif()
endforeach()

file(READ ${CASE_DIR}/args args_text)
string(REPLACE "\r" "" args_text "${args_text}")
set(runner_args "")
while(NOT args_text STREQUAL "")
  split_first_line("${args_text}" arg args_text)
  if(arg STREQUAL "" OR arg MATCHES "^#")
    continue()
  endif()
  set(listing "")
  if(FROM_LISTING AND arg MATCHES "^@EXAMPLES@/(.*)\\.qv$")
    set(listing "${EXAMPLES_DIR}/${CMAKE_MATCH_1}.txt")
  endif()
  string(REPLACE "@EXAMPLES@" "${EXAMPLES_DIR}" arg "${arg}")
  list(APPEND runner_args "${arg}")
  if(NOT listing STREQUAL "")
    list(APPEND runner_args "--import" "${listing}")
  endif()
endwhile()

execute_process(COMMAND ${RUNNER} ${runner_args}
                WORKING_DIRECTORY ${CASE_DIR}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                TIMEOUT 100)
file(WRITE ${ACTUAL} "${actual}")
if(NOT status EQUAL 0)
  list(JOIN runner_args " " shown)
  fail("qv27-run ${shown}\nexited with ${status}: ${errors}")
endif()

file(READ ${CASE_DIR}/expected expected)
if(NOT actual STREQUAL expected)
  describe_difference("${expected}" "${actual}" report)
  if(report STREQUAL "")
    set(report "  the lines agree, the line ends differ (`expected` ends with one newline)\n")
  endif()
  fail("the output differs from `expected` (the output is in ${ACTUAL}):\n${report}")
endif()
