// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// A figure or sentence of the statistics window that Tab reaches: while it has the keyboard
// focus a frame in the text's colour shows where the focus is, as a selectable label shows only
// a thin caret. The frame's room is kept while it is hidden, so nothing moves as the focus goes.
class FigureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FigureLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
