// SPDX-License-Identifier: MIT

#include "CDiceApp.h"
#include "StartUp.h"
#include "Translations.h"

#include <QApplication>

// Lets StartUp end the program before any GUI is created; startUp outlives qtApp because
// QApplication keeps using its argument count and list.
int main(int argc, char* argv[])
{
    StartUp startUp(argc, argv);
    if (const std::optional<int> exitCode = startUp.beforeGui()) {
        return *exitCode;
    }
    QApplication qtApp(startUp.qtArgc(), startUp.qtArgv());
    Translations::installForUser();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.torvane.Torvane"));
    CDiceApp app;
    return app.run();
}
