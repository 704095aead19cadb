# GMP, MPFR and GNU MPC from the system as imported targets (Debian:
# libgmp-dev libmpfr-dev libmpc-dev).  Each target is made only where its
# header and library are found, with the libraries it needs behind it:
#   GMP::gmp    gmp.h, libgmp
#   MPFR::mpfr  mpfr.h, libmpfr, and GMP::gmp
#   MPC::mpc    mpc.h, libmpc, and MPFR::mpfr
# A Windows cross build has the same targets from the libraries it builds
# itself (cmake/windows_libraries.cmake), and does not look here.
include_guard(GLOBAL)

# Makes NAME::library from HEADER and LIBRARY where both are found and every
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
  add_library(${name}::${library} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${name}::${library} PROPERTIES
    IMPORTED_LOCATION ${${name}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${name}_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${requires}")
endfunction()

zervalon_find_oracle(GMP gmp.h gmp)
zervalon_find_oracle(MPFR mpfr.h mpfr GMP::gmp)
zervalon_find_oracle(MPC mpc.h mpc MPFR::mpfr)
