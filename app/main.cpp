#include "CDiceApp.h"
#include "Translations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    Translations::installForUser();
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.torvane.Torvane"));
    CDiceApp app;
    return app.run();
}
