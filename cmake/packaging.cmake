# Installation and the Debian package.
#
#   cmake --install build/release --prefix P    P/bin/zervalon and
#                                               P/share/man/man1/zervalon.1
#   cd build/release && cpack -G DEB            zervalon_<version>_<arch>.deb
include(GNUInstallDirs)

# Directories the install creates are 0755 whatever the umask, so the
# package's own directories are too.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

install(TARGETS zervalon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/zervalon.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(ZERVALON_MAINTAINER "Zervalon maintainers <zervalon@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zervalon)
set(CPACK_PACKAGE_VENDOR "Zervalon")
set(CPACK_PACKAGE_CONTACT "${ZERVALON_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines short enough for the control file, which
# CPack indents by one space.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Zervalon is an interactive console calculator for powers of complex\n"
  "numbers that takes every branch of the complex logarithm into account.\n"
  "From a menu it computes z^c as one closed formula in an integer k that\n"
  "covers all values at once, the solutions of z^c = w, the d values of\n"
  "z^(n/d), and the solutions of z^(n/d) = w. Complex operands are typed in\n"
  "rectangular form (a+ib) or in exponential form (r*exp(i*theta)).\n"
  "It reads standard input, so a session can also be scripted by piping\n"
  "the answers in.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME zervalon)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZERVALON_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from dpkg-shlibdeps (package dpkg-dev): libc6,
# libstdc++6 and libgcc-s1 with the versions this build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Source packages leave out build folders and the repository.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/compile_commands\\\\.json$")

include(CPack)
