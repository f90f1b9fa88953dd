// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

class CDialog;
class QWidget;

// One pass of a dialog's data exchange, in one direction. Saving validates: the first field
// that fails shows its message, gets the focus with its text selected, and every later step
// of the pass does nothing, so the fields after it keep their values.
class DataExchange
{
    Q_DECLARE_TR_FUNCTIONS(DataExchange)
public:
    DataExchange(CDialog& dialog, bool saveAndValidate);

    bool failed() const { return m_failed; }

    void text(int id, int32_t& value);
    void text(int id, uint32_t& value);
    // Range checks of the value last exchanged by text(); nothing when filling the controls.
    void minMax(int32_t value, int32_t minimum, int32_t maximum);
    void minMax(uint32_t value, uint32_t minimum, uint32_t maximum);
    // The index of the checked button of the group starting at firstId, -1 when none is.
    void radio(int firstId, int& value);
    // A two-state check box: filled from 0, 1 or 2 (anything else counts as 0), read as 0 or 1.
    void check(int id, int& value);

    static QString integerMessage();
    static QString positiveIntegerMessage();
    static QString rangeMessage(const QString& minimum, const QString& maximum);

private:
    bool skipping() const { return m_failed; }
    QString controlText(int id) const;
    void setControlText(int id, const QString& text);
    void fail(const QString& message);
    template <typename Number, typename Parse>
    void exchangeText(int id, Number& value, Parse parse, const QString& failure);
    template <typename Number>
    void checkRange(Number value, Number minimum, Number maximum);

    CDialog& m_dialog;
    bool m_saving;
    bool m_failed = false;
    QWidget* m_lastControl = nullptr;
};
