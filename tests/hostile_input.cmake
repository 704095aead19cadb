# Tests of the dialog under hostile input and failing output.

# In memory, through runDialog: input cut at every byte, bytes that are not
# text at every prompt, sinks that refuse to write.
zervalon_gtest(hostile_input_tests SOURCES hostile_input_test.cpp
  LIBRARIES console TIMEOUT 300)

# The real binary writing to /dev/full, to a closed descriptor and to a
# reader that goes away: descriptors and signals of a Unix system.
if(WIN32)
  message(STATUS "Windows build: the write-error and memcheck tests are left out")
  return()
endif()
add_test(NAME write_errors
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/write_errors_test.sh
          $<TARGET_FILE:zervalon>)
set_tests_properties(write_errors PROPERTIES TIMEOUT 60)

# The real binary reading numbers far longer than the memory it may take.
# A sanitizer reserves terabytes of address space for its shadow memory, so
# no program built with one starts under such a limit.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  message(STATUS "Sanitizer build: the long-number test is left out")
else()
  add_test(NAME long_numbers
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/long_numbers_test.sh
            $<TARGET_FILE:zervalon>)
  set_tests_properties(long_numbers PROPERTIES TIMEOUT 60)
endif()

# valgrind cannot run a program built with the address sanitizer, and has
# nothing to add to one.
find_program(VALGRIND valgrind)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  message(STATUS "Sanitizer build: the valgrind memcheck test is left out")
elseif(VALGRIND)
  add_test(NAME memcheck
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/memcheck.sh ${VALGRIND}
            $<TARGET_FILE:zervalon>)
  set_tests_properties(memcheck PROPERTIES TIMEOUT 120)
else()
  message(WARNING "valgrind not found: the memcheck test is left out")
endif()
