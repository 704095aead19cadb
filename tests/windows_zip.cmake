# Unpacks the Windows download ZIP into DESTINATION, as a person would,
# and checks what it holds: exactly the program, README.txt, LICENSE.txt,
# the manual zervalon.html and the licences of GMP and MPFR, the texts with
# Windows line ends, and the
# program naming VERSION.  The transcripts then run the unpacked program.
# Fails when the zip is missing or older than PROGRAM, the program just
# built: a test of an old download would tell nothing.
# Usage: cmake -DZIP=... -DPROGRAM=... -DDESTINATION=... -DVERSION=...
#              -DEMULATOR=... -P windows_zip.cmake
cmake_minimum_required(VERSION 3.25)

set(remake "make it with: cmake --build --preset windows --target package")
if(NOT EXISTS ${ZIP})
  message(FATAL_ERROR "${ZIP} not found: ${remake}")
endif()
if(${PROGRAM} IS_NEWER_THAN ${ZIP} AND NOT ${ZIP} IS_NEWER_THAN ${PROGRAM})
  message(FATAL_ERROR "${ZIP} is older than ${PROGRAM}: ${remake}")
endif()

file(REMOVE_RECURSE ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP}
                WORKING_DIRECTORY ${DESTINATION} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${ZIP} could not be unpacked")
endif()

# One folder named like the zip, so that unpacking puts nothing loose.
get_filename_component(folder ${ZIP} NAME_WLE)
file(GLOB_RECURSE found RELATIVE ${DESTINATION} ${DESTINATION}/*)
list(SORT found)
set(expected ${folder}/LICENSE.txt ${folder}/README.txt
             ${folder}/licences/gmp/COPYING ${folder}/licences/gmp/COPYING.LESSERv3
             ${folder}/licences/gmp/COPYINGv2 ${folder}/licences/gmp/COPYINGv3
             ${folder}/licences/gmp/copyright
             ${folder}/licences/mpfr4/COPYING ${folder}/licences/mpfr4/COPYING.LESSER
             ${folder}/licences/mpfr4/copyright
             ${folder}/zervalon.exe ${folder}/zervalon.html)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "${ZIP} holds\n  ${found}\ninstead of\n  ${expected}")
endif()
set(unpacked ${DESTINATION}/${folder})

set(failures "")
function(expect file text)
  file(READ ${unpacked}/${file} content)
  string(FIND "${content}" "${text}" at)
  if(at LESS 0)
    string(APPEND failures "  ${file} does not hold \"${text}\"\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Every line of the texts ends with CR LF, for Notepad before Windows 10.
# file(READ) drops carriage returns from text, so the bytes are looked at
# in hexadecimal, one pair and a space each.
foreach(file IN ITEMS README.txt LICENSE.txt)
  file(READ ${unpacked}/${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" bare "${bytes}")
  if(bare MATCHES "(^| )0[ad] " OR NOT bytes MATCHES "0d 0a $")
    string(APPEND failures "  ${file} has a line end other than CR LF\n")
  endif()
endforeach()
expect(LICENSE.txt "MIT License")
expect(README.txt "Zervalon ${VERSION} for Windows")
expect(README.txt "type answers.txt | zervalon.exe")
expect(README.txt "zervalon.exe < answers.txt")
expect(README.txt "Get-Content answers.txt | .\\zervalon.exe")
expect(README.txt "--help")
expect(README.txt "--version")
expect(README.txt "--digits")
expect(README.txt "--plot")
# The manual, as HTML, of this version.
expect(zervalon.html "<title>ZERVALON(1)</title>")
expect(zervalon.html "zervalon ${VERSION}")
expect(zervalon.html "Exit?[y/n]")

# The unpacked program runs and names the version.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${unpacked}/zervalon.exe --version
                OUTPUT_VARIABLE output RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT output MATCHES "^zervalon ${VERSION}\n")
  string(APPEND failures
    "  zervalon.exe --version: status ${status}, output:\n${output}\n")
endif()

if(failures)
  message(FATAL_ERROR "${ZIP}:\n${failures}")
endif()
message(STATUS "${ZIP}: ${found}")
