target_sources(torvane_platform PRIVATE
    DataFiles.cpp DataFiles.h
    EditCtrl.cpp EditCtrl.h
    HelpWindow.cpp HelpWindow.h
    SoundPlayer.cpp SoundPlayer.h
    UpDownCtrl.cpp UpDownCtrl.h)

# Data files sit in the same place relative to the executable in the build tree and in an
# installed tree, wherever that tree was moved to; the installed directory comes last.
file(RELATIVE_PATH torvane_datadir_from_bindir
    "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/torvane")
target_compile_definitions(torvane_platform PRIVATE
    "TORVANE_DATADIR_FROM_BINDIR=\"${torvane_datadir_from_bindir}\""
    "TORVANE_INSTALLED_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}/torvane\"")
