// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>
#include <QPointer>

class UpDownCtrl;

// A single-line entry field that reports every change of its text through one signal,
// whether typed, pasted, deleted or written by the program.
class EditCtrl : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditCtrl(QWidget* parent = nullptr);

    // Refuses typed characters other than digits; pasted text still goes in unchecked. A
    // refused keystroke leaves the text as it is and says why in a tip over the field.
    void setNumbersOnly(bool on);
    // What the tip says instead of the plain "Only digits can be typed here."
    void setRefusalTip(const QString& text);
    QString refusalTip() const;

    // Replaces the text and reports it as changed, even when the text stays the same.
    void setWindowText(const QString& text);

    // The up-down control the Up and Down keys step while this field has the focus.
    void setUpDown(UpDownCtrl* upDown);
    UpDownCtrl* upDown() const;

Q_SIGNALS:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool refusesTyped(const QKeyEvent& event) const;

    void showRefusalTip();

    bool m_numbersOnly = false;
    QString m_refusalTip;
    QPointer<UpDownCtrl> m_upDown;
};
