// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The program's manual in a window of its own, beside the dialog it was asked from.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static const QString FileName;

    // Shows the manual over parent, usually the active modal dialog, which does not block
    // it; a window already open is raised instead of opening another. With a section, the
    // manual opens at the anchor of that name.
    static void showHelp(QWidget* parent, const QString& section = QString());

    // Loads the manual, in the program's language where it is translated, from the first of
    // directories that holds it.
    explicit HelpWindow(const QStringList& directories, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
