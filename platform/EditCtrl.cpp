// SPDX-License-Identifier: MIT

#include "EditCtrl.h"

#include "UpDownCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>

EditCtrl::EditCtrl(QWidget* parent)
    : QLineEdit(parent)
{
    // textEdited, unlike textChanged, leaves out setText, which setWindowText reports itself.
    connect(this, &QLineEdit::textEdited, this, &EditCtrl::changed);
}

void EditCtrl::setNumbersOnly(bool on)
{
    m_numbersOnly = on;
}

void EditCtrl::setRefusalTip(const QString& text)
{
    m_refusalTip = text;
}

QString EditCtrl::refusalTip() const
{
    return m_refusalTip.isEmpty() ? tr("Only digits can be typed here.") : m_refusalTip;
}

void EditCtrl::showRefusalTip()
{
    // Over the lower half of the field, where the platform this design comes from shows its
    // balloon; it goes when the pointer leaves the field or the next key is taken.
    QToolTip::showText(mapToGlobal(QPoint(0, height() / 2)), refusalTip(), this, rect());
}

void EditCtrl::setWindowText(const QString& text)
{
    setText(text);
    Q_EMIT changed();
}

void EditCtrl::setUpDown(UpDownCtrl* upDown)
{
    m_upDown = upDown;
}

UpDownCtrl* EditCtrl::upDown() const
{
    return m_upDown;
}

bool EditCtrl::refusesTyped(const QKeyEvent& event) const
{
    // With Ctrl, Alt or Meta a key is a shortcut, such as Ctrl+V, not a character typed.
    const bool shortcut =
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!m_numbersOnly || shortcut) {
        return false;
    }
    const QString text = event.text();
    const bool printable = std::any_of(text.cbegin(), text.cend(),
                                       [](QChar character) { return character.isPrint(); });
    const bool digitsOnly = std::all_of(text.cbegin(), text.cend(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
    return printable && !digitsOnly;
}

void EditCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_upDown && plainKey && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_upDown->step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    if (refusesTyped(*event)) {
        QApplication::beep();
        showRefusalTip();
        event->accept();
        return;
    }
    if (m_numbersOnly && !event->text().isEmpty()) {
        QToolTip::hideText();
    }
    QLineEdit::keyPressEvent(event);
}
