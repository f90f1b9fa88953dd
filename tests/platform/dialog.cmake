torvane_add_test(tst_CDialog
    SOURCES tst_CDialog.cpp
    LIBRARIES torvane_platform Qt6::Test
    WIDGETS)
