# Debian package: cpack -G DEB in the build tree (DEB is also the default generator).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "torvane")
set(CPACK_PACKAGE_VENDOR "Torvane developers")
set(CPACK_PACKAGE_CONTACT "Torvane developers <torvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice roller for tabletop games")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Torvane rolls dice for board and role-playing games in one small window: 2- to\n"
    "30-sided and percentile dice, up to a thousand dice per roll with a bonus, up to\n"
    "ten thousand rolls at once, or a free range of whole numbers. The totals are\n"
    "shown in a grid of coloured cells; the choices are remembered between runs.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/torvane/torvane")
# Qt picks its Wayland platform plugin from a separate package when it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# dpkg-shlibdeps (from dpkg-dev) reads the real dependencies off the executable; without it,
# name the Qt libraries the program links against.
find_program(TORVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TORVANE_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6multimedia6, libqt6gui6, libqt6core6")
endif()

include(CPack)
