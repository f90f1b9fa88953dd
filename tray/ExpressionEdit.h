// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>
#include <QStringList>

// The tray's expression field: Up and Down step through the expressions rolled before, as a
// shell's history does; Down past the newest gives back what was being typed.
class ExpressionEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Remembers an expression rolled, the newest last; a repeat of the newest is kept once.
    void remember(const QString& expression);
    const QStringList& recalled() const { return m_earlier; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recall(int step);

    QStringList m_earlier;
    qsizetype m_position = 0; // == m_earlier.size() while typing anew
    QString m_typing;
};
