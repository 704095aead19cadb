# GMP, MPFR and GNU MPC as imported targets, for the tests and fuzz targets
# that take them as their oracle (Debian: libgmp-dev libmpfr-dev libmpc-dev);
# the program itself never links them.  Each target is made only where its
# header and library are found, with the libraries it needs behind it:
#   GMP::GMP    gmp.h, libgmp
#   MPFR::MPFR  mpfr.h, libmpfr, and GMP::GMP
#   MPC::MPC    mpc.h, libmpc, and MPFR::MPFR
# A cross build looks in its own target's tree only (cmake/mingw-w64.cmake),
# where none of them is installed.
include_guard(GLOBAL)

# Makes NAME::NAME from HEADER and LIBRARY where both are found and every
# target in REQUIRES exists.
function(zervalon_find_oracle name header library)
  set(requires ${ARGN})
  foreach(required IN LISTS requires)
    if(NOT TARGET ${required})
      return()
    endif()
  endforeach()
  find_path(${name}_INCLUDE_DIR ${header})
  find_library(${name}_LIBRARY ${library})
  mark_as_advanced(${name}_INCLUDE_DIR ${name}_LIBRARY)
  if(NOT ${name}_INCLUDE_DIR OR NOT ${name}_LIBRARY)
    return()
  endif()
  add_library(${name}::${name} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${name}::${name} PROPERTIES
    IMPORTED_LOCATION ${${name}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${name}_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${requires}")
endfunction()

zervalon_find_oracle(GMP gmp.h gmp)
zervalon_find_oracle(MPFR mpfr.h mpfr GMP::GMP)
zervalon_find_oracle(MPC mpc.h mpc MPFR::MPFR)
