# GMP and GNU MPFR for the digits mode, as the imported targets GMP::gmp and
# MPFR::mpfr.  A build that defines them first (the Windows build, from its
# own static libraries) keeps its own.  tools/setup installs them.

# Defines target from header and library; the further arguments are the
# targets it sits on (MPFR on GMP).
function(zervalon_find_digits_library target header library)
  if(TARGET ${target})
    return()
  endif()
  string(REPLACE "::" "_" prefix ${target})
  find_path(${prefix}_INCLUDE_DIR ${header})
  find_library(${prefix}_LIBRARY ${library})
  if(NOT ${prefix}_INCLUDE_DIR OR NOT ${prefix}_LIBRARY)
    message(FATAL_ERROR
      "${header} or the ${library} library not found: the digits mode needs "
      "GMP and GNU MPFR: tools/setup release installs them")
  endif()
  add_library(${target} UNKNOWN IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${${prefix}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${prefix}_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

zervalon_find_digits_library(GMP::gmp gmp.h gmp)
zervalon_find_digits_library(MPFR::mpfr mpfr.h mpfr GMP::gmp)
