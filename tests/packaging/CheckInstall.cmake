# SPDX-License-Identifier: MIT

# cmake -DBUILD_DIR=<build tree> -DPREFIX=<empty prefix> -DEXPECTED_FILES=<list file>
#       -DEXECUTABLE=<program under the prefix> -P CheckInstall.cmake
#
# Installs the build tree into PREFIX and compares what arrived with the list of files, one path
# under the prefix per line: a file missing from the install or one nobody meant to ship fails.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

file(STRINGS "${EXPECTED_FILES}" expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")

set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
    list(JOIN missing ", " missing)
    list(JOIN unexpected ", " unexpected)
    message(FATAL_ERROR "installed files differ from the list\n"
                        "missing: ${missing}\nunexpected: ${unexpected}")
endif()

execute_process(COMMAND test -x "${PREFIX}/${EXECUTABLE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${EXECUTABLE} is not executable")
endif()
list(LENGTH installed count)
message(STATUS "${count} files installed as listed")
