# The Windows download, in place of the install rules and the Debian package
# of packaging.cmake:
#
#   cmake --build --preset windows --target package
#       build/windows/zervalon-<version>-win64.zip, holding the folder
#       zervalon-<version>-win64 with zervalon.exe, README.txt,
#       LICENSE.txt, zervalon.html, the manual page, and in licences\ the
#       copyright and licence texts of GMP and MPFR, which the program
#       holds statically linked (cmake/windows_libraries.cmake)
#
# The texts have Windows line ends, for every editor that opens them.  The
# manual is the one manual page, docs/zervalon.1.in, made into HTML by
# mandoc (Debian package mandoc) when the package is made, so the program
# itself builds without mandoc.
set(ZERVALON_PACKAGE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE)

configure_file(${PROJECT_SOURCE_DIR}/docs/zervalon.1.in
               ${PROJECT_BINARY_DIR}/zervalon.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/README-windows.txt.in
               ${PROJECT_BINARY_DIR}/windows/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE
               ${PROJECT_BINARY_DIR}/windows/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)

find_program(ZERVALON_MANDOC mandoc)
set(html ${PROJECT_BINARY_DIR}/windows/zervalon.html)
if(ZERVALON_MANDOC)
  install(CODE "
    execute_process(
      COMMAND \"${ZERVALON_MANDOC}\" -T html \"${PROJECT_BINARY_DIR}/zervalon.1\"
      OUTPUT_FILE \"${html}\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"mandoc could not make ${html}\")
    endif()")
else()
  install(CODE "message(FATAL_ERROR
    \"mandoc not found: it makes the manual of the zip (tools/setup windows installs it)\")")
endif()

install(TARGETS zervalon RUNTIME DESTINATION .)
# GMP and MPFR are under the LGPL: their notices and licences go with
# the program that holds them.
foreach(library IN ITEMS gmp mpfr4)
  install(DIRECTORY ${ZERVALON_THIRD_PARTY}/prefix/share/doc/${library}/
          DESTINATION licences/${library})
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/windows/README.txt
              ${PROJECT_BINARY_DIR}/windows/LICENSE.txt
              ${html}
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Zervalon")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME ${ZERVALON_PACKAGE_NAME})
# The program without its debugging information: a fifth of the size.
set(CPACK_STRIP_FILES ON)

include(CPack)
