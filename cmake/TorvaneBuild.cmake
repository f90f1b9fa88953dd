# SPDX-License-Identifier: MIT

# Build settings shared by every target of the project.

add_compile_options(-Wall -Wextra)

# Debian's hardening for every program we build (what dpkg-buildflags gives with
# hardening=+all); the sanitizer and fuzzing builds have instrumentation of their own.
if(NOT TORVANE_SANITIZE AND NOT TORVANE_FUZZ)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                        -Wformat -Werror=format-security
                        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
# cmake --install --strip and the Debian package strip like dh_strip.
set(CMAKE_STRIP "${CMAKE_CURRENT_LIST_DIR}/strip-like-debian.sh")

if(TORVANE_SANITIZE)
    add_compile_options(
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(TORVANE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TORVANE_FUZZ needs clang (configure with CXX=clang++)")
endif()

# Where the program looks for its data files once installed.
set(TORVANE_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/torvane")
# The languages the program and its manual speak besides English (translations/, resources/help/).
set(TORVANE_LANGUAGES de fr es)
# The program's own plugins (the sound output), installed and in the build tree; a folder of
# their own, not one the dynamic linker searches.
set(TORVANE_INSTALL_PLUGINDIR "${CMAKE_INSTALL_LIBDIR}/torvane/plugins")
set(TORVANE_BUILD_PLUGINDIR "${CMAKE_BINARY_DIR}/${TORVANE_INSTALL_PLUGINDIR}")
# Debian keeps games, whose manual pages are in section 6, in /usr/games.
set(TORVANE_INSTALL_BINDIR "games")

# Installs one of our programs: torvane_install_program(<target>).
function(torvane_install_program target)
    install(TARGETS ${target} RUNTIME DESTINATION "${TORVANE_INSTALL_BINDIR}")
endfunction()

# Executables land in bin/ and their data in share/torvane/ of the build tree, the same
# relative layout as an installed tree (games/ and share/torvane/), so the program finds its
# files in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(TORVANE_BUILD_DATADIR "${CMAKE_BINARY_DIR}/${TORVANE_INSTALL_DATADIR}")
file(MAKE_DIRECTORY "${TORVANE_BUILD_DATADIR}")
