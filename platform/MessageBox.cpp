// SPDX-License-Identifier: MIT

#include "MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

// Shows the text literally, markup characters included, and returns only once the user has closed
// the box.
void MessageBox::exclamation(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
