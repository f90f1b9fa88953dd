// SPDX-License-Identifier: MIT

#include "DataExchange.h"

#include "CDialog.h"
#include "EditCtrl.h"
#include "MessageBox.h"
#include "NumberText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace {

// Only the first 31 characters of a field are read.
constexpr int MaximumTextLength = 31;

// The view owns nothing, so the bytes must outlive it; in exchangeText the temporary array lasts
// until parse has returned.
std::string_view asView(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

void uncheckAll(const std::vector<QWidget*>& group)
{
    for (QWidget* widget : group) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button) {
            continue;
        }
        // An exclusive group refuses to uncheck its checked button.
        QButtonGroup* buttons = button->group();
        const bool exclusive = buttons && buttons->exclusive();
        if (exclusive) {
            buttons->setExclusive(false);
        }
        button->setChecked(false);
        // Restored before the next button, so the group is exclusive again by the time radio
        // checks the wanted one.
        if (exclusive) {
            buttons->setExclusive(true);
        }
    }
}

} // namespace

DataExchange::DataExchange(CDialog& dialog, bool saveAndValidate)
    : m_dialog(dialog)
    , m_saving(saveAndValidate)
{}

QString DataExchange::integerMessage()
{
    return tr("Please enter an integer.");
}

QString DataExchange::positiveIntegerMessage()
{
    return tr("Please enter a positive integer.");
}

QString DataExchange::rangeMessage(const QString& minimum, const QString& maximum)
{
    //: %1 and %2 are the lowest and the highest number the field takes.
    return tr("Please enter an integer between %1 and %2.").arg(minimum, maximum);
}

QString DataExchange::controlText(int id) const
{
    if (auto* edit = m_dialog.GetDlgItem<QLineEdit>(id)) {
        return edit->text();
    }
    // A missing control, or one that is not a line edit, reads as empty text and is left to the
    // parser to accept or refuse.
    return {};
}

void DataExchange::setControlText(int id, const QString& text)
{
    auto* edit = m_dialog.GetDlgItem<EditCtrl>(id);
    // Text that is already there is not set again, which leaves the control untouched.
    if (edit && edit->text() != text) {
        edit->setWindowText(text);
    }
}

// Shared by both text overloads, which differ only in parser and message. When parsing fails,
// value keeps what it held before.
template <typename Number, typename Parse>
void DataExchange::exchangeText(int id, Number& value, Parse parse, const QString& failure)
{
    if (skipping()) {
        return;
    }
    // Remembered in both directions and before parsing, so that fail() can return the user to this
    // control. A range check names no control and relies on this, so minMax has to follow the text
    // call of its own field.
    m_lastControl = m_dialog.GetDlgItem(id);
    if (!m_saving) {
        setControlText(id, QString::number(value));
        return;
    }
    const auto parsed = parse(asView(controlText(id).left(MaximumTextLength).toUtf8()));
    if (!parsed) {
        fail(failure);
        return;
    }
    value = *parsed;
}

void DataExchange::text(int id, int32_t& value)
{
    exchangeText(id, value, NumberText::parseSignedField, integerMessage());
}

void DataExchange::text(int id, uint32_t& value)
{
    exchangeText(id, value, NumberText::parseUnsignedField, positiveIntegerMessage());
}

template <typename Number>
void DataExchange::checkRange(Number value, Number minimum, Number maximum)
{
    // Ranges are checked only on the way from controls to fields; showing a value never complains
    // about it.
    if (skipping() || !m_saving) {
        return;
    }
    // Both limits are allowed values. The text call has already stored the number, so a refusal
    // shows in the failed state and not in the field.
    if (value < minimum || value > maximum) {
        fail(rangeMessage(QString::number(minimum), QString::number(maximum)));
    }
}

void DataExchange::minMax(int32_t value, int32_t minimum, int32_t maximum)
{
    checkRange(value, minimum, maximum);
}

void DataExchange::minMax(uint32_t value, uint32_t minimum, uint32_t maximum)
{
    checkRange(value, minimum, maximum);
}

void DataExchange::radio(int firstId, int& value)
{
    if (skipping()) {
        return;
    }
    const std::vector<QWidget*> group = m_dialog.groupStartingAt(firstId);
    if (m_saving) {
        // Stays -1 when no button is checked. Otherwise the result is the position within the
        // group, where widgets that are not buttons count too.
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            auto* button = qobject_cast<QAbstractButton*>(group[i]);
            if (button && button->isChecked()) {
                value = int(i);
                break;
            }
        }
        return;
    }
    // Clearing comes first, so a value of -1 or one past the end of the group leaves no button
    // checked.
    uncheckAll(group);
    if (value >= 0 && std::size_t(value) < group.size()) {
        if (auto* button = qobject_cast<QAbstractButton*>(group[std::size_t(value)])) {
            button->setChecked(true);
        }
    }
}

void DataExchange::check(int id, int& value)
{
    if (skipping()) {
        return;
    }
    auto* box = m_dialog.GetDlgItem<QCheckBox>(id);
    if (!box) {
        return;
    }
    if (m_saving) {
        value = box->isChecked() ? 1 : 0;
        return;
    }
    // Corrects the caller's field as well as the display: a stored 5 becomes 0 and the box is
    // shown unchecked.
    if (value < 0 || value > 2) {
        value = 0;
    }
    // A plain box has two states: a stored 2 shows checked, as any state but 0 would.
    box->setChecked(value != 0);
}

// Sets the flag that makes UpdateData return false, which keeps OnOK from closing the dialog. The
// focus moves only after the message, and a line edit has its text selected so that typing
// replaces it.
void DataExchange::fail(const QString& message)
{
    m_failed = true;
    MessageBox::exclamation(&m_dialog, message);
    if (m_lastControl) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl)) {
            edit->selectAll();
        }
    }
}
