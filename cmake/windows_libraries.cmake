# GMP, MPFR and MPC for the Windows program, as the static imported targets
# GMP::gmp, MPFR::mpfr and MPC::mpc (each linking the one below it).
#
# Debian has them for the host only, so the first configure cross-builds
# them from Debian's source packages (windows-libraries.sh, some minutes)
# into the build folder's third-party/prefix; later configures find them
# there.  A changed script builds them again.
set(ZERVALON_THIRD_PARTY ${PROJECT_BINARY_DIR}/third-party)
set(prefix ${ZERVALON_THIRD_PARTY}/prefix)
set(recipe ${CMAKE_CURRENT_LIST_DIR}/windows-libraries.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})

# The stamp holds the hash of the script that made the prefix.
file(SHA256 ${recipe} wanted)
set(stamp ${ZERVALON_THIRD_PARTY}/built)
set(built "")
if(EXISTS ${stamp})
  file(READ ${stamp} built)
endif()
if(NOT built STREQUAL wanted)
  message(STATUS "Cross-building GMP, MPFR and MPC for Windows, once "
                 "(logs in ${ZERVALON_THIRD_PARTY}/log)")
  file(REMOVE ${stamp})
  execute_process(
    COMMAND sh ${recipe} ${ZERVALON_MINGW} ${CMAKE_C_COMPILER}
            ${ZERVALON_THIRD_PARTY}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "GMP, MPFR and MPC could not be cross-built")
  endif()
  file(WRITE ${stamp} ${wanted})
endif()

add_library(GMP::gmp STATIC IMPORTED)
set_target_properties(GMP::gmp PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libgmp.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
add_library(MPFR::mpfr STATIC IMPORTED)
set_target_properties(MPFR::mpfr PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libmpfr.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
  INTERFACE_LINK_LIBRARIES GMP::gmp)
add_library(MPC::mpc STATIC IMPORTED)
set_target_properties(MPC::mpc PROPERTIES
  IMPORTED_LOCATION ${prefix}/lib/libmpc.a
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
  INTERFACE_LINK_LIBRARIES MPFR::mpfr)
