# The literal tool on a fixture: check names every plain literal (file:line) and fails,
# rewrite gives the expected text, a second rewrite changes nothing, and check then passes.
# cmake -DTOOL=... -DFIXTURES=<dir> -DWORK=<dir> -P test_gbk_literals.cmake
set(file ${WORK}/sample.cpp)
configure_file(${FIXTURES}/gbk_literals_before.txt ${file} COPYONLY)

execute_process(COMMAND ${TOOL} check ${file} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(READ ${FIXTURES}/gbk_literals_check.txt expected)
string(REPLACE "FILE" "${file}" expected "${expected}")
if(rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "check gave ${rc}:\n${out}\nexpected a failure with:\n${expected}")
endif()

foreach(round 1 2)
  execute_process(COMMAND ${TOOL} rewrite ${file} RESULT_VARIABLE rc)
  file(READ ${file} got)
  file(READ ${FIXTURES}/gbk_literals_after.txt want)
  if(NOT rc EQUAL 0 OR NOT got STREQUAL want)
    message(FATAL_ERROR "rewrite round ${round} gave:\n${got}\nexpected:\n${want}")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} check ${file} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check after the rewrite failed:\n${out}")
endif()
