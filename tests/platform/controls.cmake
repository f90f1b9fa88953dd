torvane_add_test(tst_EditCtrl
    SOURCES tst_EditCtrl.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)

torvane_add_test(tst_UpDownCtrl
    SOURCES tst_UpDownCtrl.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)

# The lookup must find the build tree's data directory from the build tree's executables,
# and the installed one as configured.
file(RELATIVE_PATH torvane_test_datadir_from_bindir
    "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" "${TORVANE_BUILD_DATADIR}")
torvane_add_test(tst_DataFiles
    SOURCES tst_DataFiles.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)
target_compile_definitions(tst_DataFiles PRIVATE
    "BUILD_DATADIR=\"${TORVANE_BUILD_DATADIR}\""
    "DATADIR_FROM_BINDIR=\"${torvane_test_datadir_from_bindir}\""
    "INSTALLED_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}/torvane\"")

torvane_add_test(tst_SoundPlayer
    SOURCES tst_SoundPlayer.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)

torvane_add_test(tst_HelpWindow
    SOURCES tst_HelpWindow.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)
