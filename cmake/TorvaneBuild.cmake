# Build settings shared by every target of the project.

add_compile_options(-Wall -Wextra)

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

# Executables land in bin/ and their data in share/torvane/ of the build tree, the same
# relative layout as an installed tree, so the program finds its files in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_BINDIR}")
set(TORVANE_BUILD_DATADIR "${CMAKE_BINARY_DIR}/${TORVANE_INSTALL_DATADIR}")
file(MAKE_DIRECTORY "${TORVANE_BUILD_DATADIR}")
