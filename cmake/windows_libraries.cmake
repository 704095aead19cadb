# GMP and MPFR for the Windows program, as the static imported targets
# GMP::gmp and MPFR::mpfr (MPFR linking GMP).
#
# Debian has them for the host only, so the first configure on a machine
# cross-builds them from Debian's source packages (windows-libraries.sh,
# some minutes) into a cache outside the clone, where every later configure,
# of this clone or another, finds them.  The cache holds one folder for each
# hash of the script and the compiler: a changed script, or another
# compiler, builds them again beside the old ones.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(default_cache $ENV{XDG_CACHE_HOME}/zervalon)
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(default_cache $ENV{HOME}/.cache/zervalon)
else()
  set(default_cache ${PROJECT_BINARY_DIR}/cache)
endif()
set(ZERVALON_CACHE ${default_cache} CACHE PATH
    "Where the cross-built third-party libraries are kept between builds")

set(recipe ${CMAKE_CURRENT_LIST_DIR}/windows-libraries.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
file(SHA256 ${recipe} script_hash)
string(SHA256 key
  "${script_hash} ${ZERVALON_MINGW} ${CMAKE_C_COMPILER} ${CMAKE_C_COMPILER_VERSION}")
string(SUBSTRING ${key} 0 16 key)
set(ZERVALON_THIRD_PARTY ${ZERVALON_CACHE}/windows-${key})
set(prefix ${ZERVALON_THIRD_PARTY}/prefix)

# A folder appears under its own name only once complete: it is built
# under a name of this configure's own and renamed, so two configures at
# once never see half of one.  rename() will not put a folder in the place
# of another that holds files, so the one that renames second drops its
# copy.
if(NOT EXISTS ${ZERVALON_THIRD_PARTY}/built)
  string(RANDOM LENGTH 8 ALPHABET 0123456789abcdef token)
  set(work ${ZERVALON_THIRD_PARTY}.${token})
  message(STATUS "Cross-building GMP and MPFR for Windows, once for this "
                 "machine (logs in ${work}/log, kept in ${ZERVALON_THIRD_PARTY})")
  execute_process(
    COMMAND sh ${recipe} ${ZERVALON_MINGW} ${CMAKE_C_COMPILER} ${work}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "GMP and MPFR could not be cross-built: the logs "
                        "are in ${work}/log")
  endif()
  file(REMOVE_RECURSE ${work}/src)
  file(WRITE ${work}/built "${recipe} ${key}\n")
  file(RENAME ${work} ${ZERVALON_THIRD_PARTY} RESULT renamed)
  if(NOT renamed STREQUAL "0")
    file(REMOVE_RECURSE ${work})
  endif()
  if(NOT EXISTS ${ZERVALON_THIRD_PARTY}/built)
    message(FATAL_ERROR "GMP and MPFR were built in ${work} but could not "
                        "be moved to ${ZERVALON_THIRD_PARTY}: ${renamed}")
  endif()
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
