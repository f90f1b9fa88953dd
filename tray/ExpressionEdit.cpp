// SPDX-License-Identifier: MIT

#include "ExpressionEdit.h"

#include <QKeyEvent>

// Steps through earlier expressions by a position in m_earlier, where size() stands for the line
// being typed; keyPressEvent moves it through recall, and remember puts it back at the end.
void ExpressionEdit::remember(const QString& expression)
{
    if (m_earlier.isEmpty() || m_earlier.constLast() != expression) {
        m_earlier << expression;
    }
    m_position = m_earlier.size();
    m_typing.clear();
}

void ExpressionEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up) {
            recall(-1);
            return;
        }
        if (event->key() == Qt::Key_Down) {
            recall(1);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void ExpressionEdit::recall(int step)
{
    const qsizetype next = m_position + step;
    if (next < 0 || next > m_earlier.size()) {
        return;
    }
    // Saved only on leaving the end position, so a recalled expression never replaces the
    // unfinished one.
    if (m_position == m_earlier.size()) {
        m_typing = text();
    }
    m_position = next;
    setText(m_position == m_earlier.size() ? m_typing : m_earlier.at(m_position));
}
