#include "CDiceApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.torvane.Torvane"));
    CDiceApp app;
    return app.run();
}
