# SPDX-License-Identifier: MIT

# Debian package: cpack -G DEB in the build tree (DEB is also the default generator).

# The one place that names the package's maintainer: the control file, the copyright file's
# contact and the changelog's signature all take it from here.
set(TORVANE_MAINTAINER "Torvane developers <torvane@example.org>")
# The upstream version and the packaging revision.
set(TORVANE_DEBIAN_REVISION 1)
set(TORVANE_DEBIAN_VERSION "${PROJECT_VERSION}-${TORVANE_DEBIAN_REVISION}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "torvane")
set(CPACK_PACKAGE_VENDOR "Torvane developers")
set(CPACK_PACKAGE_CONTACT "${TORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${TORVANE_DEBIAN_REVISION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice roller for tabletop games")
# Lines of at most 72 characters (lintian allows 80 with the leading blank).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Torvane rolls dice for board and role-playing games in one small\n"
    "window: 2- to 30-sided and percentile dice, up to a thousand dice per\n"
    "roll with a bonus, up to ten thousand rolls at once, or a free range\n"
    "of whole numbers. The totals are shown in a grid of coloured cells;\n"
    "the choices are remembered between runs. In English, German, French\n"
    "and Spanish.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Section games: the programs are in /usr/games (TORVANE_INSTALL_BINDIR).
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Qt picks its Wayland platform plugin from a separate package when it is there; Qt's own
# translations give its dialogs and buttons the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

# dpkg-shlibdeps (from dpkg-dev) reads the real dependencies off the executable; without it,
# name the Qt libraries the program links against.
find_program(TORVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TORVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6multimedia6, libqt6gui6, libqt6core6")
endif()

# What Debian wants in /usr/share/doc/torvane: the licence in the machine-readable format and
# the package's changelog, compressed as dpkg does (gzip -9n: no name, no time).
set(debian_source "${PROJECT_SOURCE_DIR}/resources/debian")
set(debian_build "${PROJECT_BINARY_DIR}/debian")
set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/torvane")
configure_file("${debian_source}/copyright.in" "${debian_build}/copyright" @ONLY)
configure_file("${debian_source}/changelog.in" "${debian_build}/changelog.Debian" @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
    OUTPUT "${debian_build}/changelog.Debian.gz"
    COMMAND "${GZIP_EXECUTABLE}" -9 -n -k -f "${debian_build}/changelog.Debian"
    DEPENDS "${debian_build}/changelog.Debian"
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
add_custom_target(torvane_debian_changelog ALL DEPENDS "${debian_build}/changelog.Debian.gz")
install(FILES "${debian_build}/copyright" "${debian_build}/changelog.Debian.gz"
    DESTINATION "${doc_dir}")
install(FILES "${debian_source}/lintian-overrides"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME torvane)

include(CPack)
