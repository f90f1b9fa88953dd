target_sources(torvane_platform PRIVATE
    CDialog.cpp CDialog.h
    CWinApp.cpp CWinApp.h
    DataExchange.cpp DataExchange.h
    DialogBuilder.cpp DialogBuilder.h
    DialogTemplate.h
    DialogUnits.cpp DialogUnits.h
    MessageBox.cpp MessageBox.h
    SystemCommand.h
    SystemMenu.cpp SystemMenu.h
    WaitCursor.cpp WaitCursor.h)
