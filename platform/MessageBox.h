// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

// The program's only kind of message: modal, an OK button and the exclamation icon,
// captioned with the application's name.
class MessageBox
{
public:
    static void exclamation(QWidget* parent, const QString& text);
};
