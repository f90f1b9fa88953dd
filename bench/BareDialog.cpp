// SPDX-License-Identifier: MIT

// The yardstick for the program's start-up: a bare Qt dialog with a titled group box and a
// button, the least a Qt Widgets program that shows a window with text does. Its texts are
// never shown to a user.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QGroupBox(QStringLiteral("Group"), &dialog));
    layout->addWidget(new QPushButton(QStringLiteral("Close"), &dialog));
    dialog.resize(500, 250);
    return dialog.exec();
}
