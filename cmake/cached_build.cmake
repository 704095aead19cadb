# Third-party pieces built once for a machine, kept in a cache outside the
# clone where every later configure, of this clone or another, finds them.
# The cache holds one folder for each hash of the building script and of
# what it is built with: a changed script, or another compiler, builds
# again beside the old ones.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(default_cache $ENV{XDG_CACHE_HOME}/zervalon)
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(default_cache $ENV{HOME}/.cache/zervalon)
else()
  set(default_cache ${PROJECT_BINARY_DIR}/cache)
endif()
set(ZERVALON_CACHE ${default_cache} CACHE PATH
    "Where the cross-built third-party libraries are kept between builds")

# Runs `sh SCRIPT ARGS... FOLDER` once, unless the cache has its folder
# already, and sets RESULT to the folder.  WHAT names the pieces in the
# messages; KEY is what they are built with, beside the script itself.
#   zervalon_cached_build(NAME name SCRIPT file WHAT text KEY text
#                         RESULT variable [ARGS arg...])
function(zervalon_cached_build)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;SCRIPT;WHAT;KEY;RESULT"
                        "ARGS")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${arg_SCRIPT})
  file(SHA256 ${arg_SCRIPT} script_hash)
  string(SHA256 key "${script_hash} ${arg_KEY}")
  string(SUBSTRING ${key} 0 16 key)
  set(folder ${ZERVALON_CACHE}/${arg_NAME}-${key})
  set(${arg_RESULT} ${folder} PARENT_SCOPE)
  if(EXISTS ${folder}/built)
    return()
  endif()
  # A folder appears under its own name only once complete: it is built
  # under a name of this configure's own and renamed, so two configures at
  # once never see half of one.  rename() will not put a folder in the
  # place of another that holds files, so the one that renames second
  # drops its copy.
  string(RANDOM LENGTH 8 ALPHABET 0123456789abcdef token)
  set(work ${folder}.${token})
  message(STATUS "Building ${arg_WHAT}, once for this machine (logs in "
                 "${work}/log, kept in ${folder})")
  execute_process(COMMAND sh ${arg_SCRIPT} ${arg_ARGS} ${work}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${arg_WHAT}: the build failed; the logs are in "
                        "${work}/log")
  endif()
  file(REMOVE_RECURSE ${work}/src)
  file(WRITE ${work}/built "${arg_SCRIPT} ${key}\n")
  file(RENAME ${work} ${folder} RESULT renamed)
  if(NOT renamed STREQUAL "0")
    file(REMOVE_RECURSE ${work})
  endif()
  if(NOT EXISTS ${folder}/built)
    message(FATAL_ERROR "${arg_WHAT} were built in ${work} but could not "
                        "be moved to ${folder}: ${renamed}")
  endif()
endfunction()

# GMP::gmp and MPFR::mpfr, MPFR linking GMP, from the static libraries and
# headers under PREFIX.
function(zervalon_static_gmp_mpfr prefix)
  add_library(GMP::gmp STATIC IMPORTED)
  set_target_properties(GMP::gmp PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/libgmp.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
  add_library(MPFR::mpfr STATIC IMPORTED)
  set_target_properties(MPFR::mpfr PROPERTIES
    IMPORTED_LOCATION ${prefix}/lib/libmpfr.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include
    INTERFACE_LINK_LIBRARIES GMP::gmp)
endfunction()
