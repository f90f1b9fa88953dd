// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

class EditCtrl;
class QAccessibleEvent;
class QToolButton;

// A pair of arrow buttons that step a whole number within a range and write it into the
// entry field beside it, its buddy.
class UpDownCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownCtrl(QWidget* parent = nullptr);

    // Attaches to buddy, a sibling: takes the right end of its rectangle, narrowing it by
    // this control's width, and lets its Up and Down keys step this control. The arrows stay
    // enabled whatever the buddy's state.
    void setBuddy(EditCtrl* buddy);
    EditCtrl* buddy() const;

    // Bounds are signed 16-bit numbers.
    void setRange(int lower, int upper);
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }

    // Takes the low 16 bits as a signed number, without keeping it to the range. The buddy's
    // text is left as it is: the program sets the position to follow the text, so rewriting it
    // would refill a field the user has just cleared. Only a step writes the buddy.
    void setPos(int position);
    int pos() const { return m_pos; }

    // Moves the position by delta, kept to the range, as an arrow click does.
    void step(int delta);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The position is about to move from position by delta; neither it nor the buddy's text
    // has changed yet.
    void deltaPos(int position, int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Every accessibility event of the control goes out through here.
    virtual void sendAccessibleEvent(QAccessibleEvent& event);

private:
    QToolButton* createArrow(Qt::ArrowType arrow, const QString& name, int delta);
    void writeBuddy();

    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<EditCtrl> m_buddy;
    int16_t m_lower = 0;
    int16_t m_upper = 100;
    int16_t m_pos = 0;
};
