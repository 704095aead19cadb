# GMP and MPFR for the Windows program, as the static imported targets
# GMP::gmp and MPFR::mpfr (MPFR linking GMP).
#
# Debian has them for the host only, so the first configure on a machine
# cross-builds them from Debian's source packages (windows-libraries.sh,
# some minutes) into the cache outside the clone (cached_build.cmake),
# where every later configure, of this clone or another, finds them.
include(${CMAKE_CURRENT_LIST_DIR}/cached_build.cmake)
zervalon_cached_build(NAME windows
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows-libraries.sh
  WHAT "GMP and MPFR for Windows"
  KEY "${ZERVALON_MINGW} ${CMAKE_C_COMPILER} ${CMAKE_C_COMPILER_VERSION}"
  ARGS ${ZERVALON_MINGW} ${CMAKE_C_COMPILER} RESULT ZERVALON_THIRD_PARTY)
zervalon_static_gmp_mpfr(${ZERVALON_THIRD_PARTY}/prefix)
