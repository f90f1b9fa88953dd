// SPDX-License-Identifier: MIT

#include "DialogBuilder.h"

#include "DialogUnits.h"
#include "EditCtrl.h"
#include "GroupBox.h"
#include "GroupedRadioAccessible.h"
#include "UpDownCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Creates a dialog's widgets from its template, then measures and places them in separate steps.
// build() comes first and runs once per builder: it keeps a pointer to the template and fills the
// widget list, and the later steps pair widget i with control i. The template must therefore
// outlive those steps and keep its controls unchanged. unitsFitting() measures the finished texts
// and returns units that place() can turn into pixel rectangles. Widgets and button groups are
// children of the dialog, which owns them; the builder holds plain pointers.
QString controlText(const ControlTemplate& control)
{
    return DialogBuilder::translated(control.text);
}

// A label's text read aloud: without the mnemonic marker and the trailing colon, which some
// languages set apart with a (non-breaking) space.
QString accessibleLabel(const QString& text)
{
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' as the very last character marks nothing and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i; // "&&" stands for one '&'
        }
        name += text[i];
    }
    // Trimmed before the colon test, so trailing space cannot hide the colon, and again afterwards
    // for the space that stood before it: "&Sound : " becomes "Sound : ", "Sound :", "Sound " and
    // finally "Sound".
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name.trimmed();
}

QWidget* createLabel(const ControlTemplate& control, QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(controlText(control), parent);
    label->setAlignment(alignment | Qt::AlignTop);
    // Keeps a text with characters such as '<' from being taken for rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* createIcon(const ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The text is a resource path here, so it bypasses the translation lookup.
    label->setPixmap(QPixmap(QString::fromUtf8(control.text)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* createEdit(const ControlTemplate& control, QWidget* parent)
{
    auto* edit = new EditCtrl(parent);
    edit->setNumbersOnly((control.style & ControlStyle::Number) != 0);
    edit->setFrame((control.style & ControlStyle::Border) != 0);
    return edit;
}

// A push button's text with the room its frame and margins take; its size hint would also
// include the style's minimum width, which the template's button sizes are not drawn for.
int pushButtonTextWidth(const QWidget* widget)
{
    // Unchecked cast: the caller must pass only widgets made for the two push button kinds.
    const auto* button = static_cast<const QPushButton*>(widget);
    const QStyle* style = button->style();
    const int padding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // The '&' marker takes no room in this measurement. With a margin of 6 and a frame of 2, a
    // 40-pixel text needs 40 + 2 * 8 = 56 pixels.
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * padding;
}

QWidget* createPushButton(const ControlTemplate& control, QWidget* parent, bool isDefault)
{
    auto* button = new QPushButton(controlText(control), parent);
    // Lets Enter press whichever push button has the focus; the default button answers when the
    // focus is on another kind of control.
    button->setAutoDefault(true);
    button->setDefault(isDefault);
    return button;
}

QWidget* createLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

QString DialogBuilder::translated(const char* text)
{
    return QCoreApplication::translate(TranslationContext, text);
}

DialogBuilder::DialogBuilder(QWidget& dialog)
    : m_dialog(dialog)
{}

std::vector<QWidget*> DialogBuilder::build(const DialogTemplate& dialogTemplate)
{
    m_template = &dialogTemplate;
    std::vector<QWidget*>& widgets = m_widgets;
    widgets.reserve(dialogTemplate.controls.size());
    QWidget* previous = nullptr;
    QWidget* previousFocusable = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = createControl(control, previous);
        if (control.kind == ControlKind::GroupBox) {
            widget->lower(); // a frame behind the controls it surrounds, never over them
        }
        // Labels and frames take no focus, so the chain links straight across them. A radio button
        // that lost its Tab stop normally keeps its click focus, so it still joins the chain and
        // can become the stop later.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previousFocusable) {
                QWidget::setTabOrder(previousFocusable, widget);
            }
            previousFocusable = widget;
        }
        widgets.push_back(widget);
        previous = widget;
    }
    // Waits until all widgets exist, because a label may name a control that comes later in the
    // template.
    nameLabelledControls(dialogTemplate, widgets);
    return widgets;
}

DialogUnits DialogBuilder::unitsFitting(const DialogUnits& fontUnits) const
{
    DialogUnits units = fontUnits;
    // Each step starts from the units the previous one returned and can only widen them, so the
    // result suits the most demanding text. Kinds that fall to the default case have no say in the
    // width.
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        const ControlTemplate& control = m_template->controls[i];
        switch (control.kind) {
        case ControlKind::AutoRadioButton:
        case ControlKind::AutoCheckBox:
        case ControlKind::LeftText:
        case ControlKind::CenteredText:
            units = units.widenedToFit(m_widgets[i]->sizeHint().width(), control.width);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton:
            units = units.widenedToFit(pushButtonTextWidth(m_widgets[i]), control.width);
            break;
        default:
            break;
        }
    }
    return units;
}

void DialogBuilder::place(const DialogUnits& units)
{
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        const ControlTemplate& control = m_template->controls[i];
        m_widgets[i]->setGeometry(
            units.toPixels(QRect(control.x, control.y, control.width, control.height)));
        // The edit stands directly before its up-down in the template, so the previous round has
        // already given it its rectangle. An up-down must never be the first control, as i - 1
        // would then fall outside the list.
        if (control.kind == ControlKind::UpDown) {
            // Placing itself on its buddy needs the buddy's final rectangle.
            static_cast<UpDownCtrl*>(m_widgets[i])
                ->setBuddy(qobject_cast<EditCtrl*>(m_widgets[i - 1]));
        }
    }
}

namespace {

// Tab enters a radio group at its checked button (at its first when none is checked) and leaves
// it at the next; the arrow keys move the choice within it.
void keepTabStopOnTheCheckedButton(const QButtonGroup& group)
{
    // The group must hold at least one button, since first() needs an element. Both callers meet
    // this: one has just added a button, the other reacts to a button of the group.
    const QList<QAbstractButton*> buttons = group.buttons();
    QAbstractButton* stop = group.checkedButton() ? group.checkedButton() : buttons.first();
    for (QAbstractButton* button : buttons) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        // Only the Tab bit changes; the other ways of getting the focus stay as they were.
        button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace

// m_radioGroup carries over from one control to the next: a radio button joins the current group
// unless its Group style starts a new one. Four radio buttons styled Group, None, Group, None form
// two pairs. The Group style on other kinds of control does not end a radio group.
QWidget* DialogBuilder::createRadioButton(const ControlTemplate& control, QWidget* parent)
{
    GroupedRadioAccessible::installFactory();
    auto* button = new QRadioButton(controlText(control), parent);
    // Exclusive within its group, not among all its siblings: a button group overrides the
    // button's own exclusivity, which assistive technology still reads as "radio button".
    if (!m_radioGroup || (control.style & ControlStyle::Group)) {
        m_radioGroup = new QButtonGroup(parent);
        QButtonGroup* group = m_radioGroup;
        // The lambda captures this group's pointer and not the member, which moves on to later
        // groups. With the group as context object too, the connection ends when the group is
        // destroyed.
        QObject::connect(group, &QButtonGroup::buttonToggled, group,
                         [group] { keepTabStopOnTheCheckedButton(*group); });
    }
    m_radioGroup->addButton(button);
    // Repeated after each addition, so the group has one Tab stop even before a button is checked.
    keepTabStopOnTheCheckedButton(*m_radioGroup);
    return button;
}

QWidget* DialogBuilder::createControl(const ControlTemplate& control, QWidget* previous)
{
    QWidget* parent = &m_dialog;
    switch (control.kind) {
    case ControlKind::PushButton:
        return createPushButton(control, parent, false);
    case ControlKind::DefaultPushButton:
        return createPushButton(control, parent, true);
    case ControlKind::AutoRadioButton:
        return createRadioButton(control, parent);
    case ControlKind::AutoCheckBox:
        return new QCheckBox(controlText(control), parent);
    case ControlKind::Edit:
        return createEdit(control, parent);
    case ControlKind::UpDown:
        // place() later attaches the up-down to this same preceding widget, so the template must
        // list the edit first.
        Q_ASSERT(qobject_cast<EditCtrl*>(previous));
        return new UpDownCtrl(parent);
    case ControlKind::GroupBox:
        return new GroupBox(controlText(control), parent);
    case ControlKind::LeftText:
        return createLabel(control, parent, Qt::AlignLeft);
    case ControlKind::CenteredText:
        return createLabel(control, parent, Qt::AlignHCenter);
    case ControlKind::Icon:
        return createIcon(control, parent);
    case ControlKind::EtchedHorizontalLine:
        return createLine(parent);
    }
    // Every kind returns from the switch. A new ControlKind needs its own case, because reaching
    // this point is undefined behaviour.
    Q_UNREACHABLE();
}

void DialogBuilder::nameLabelledControls(const DialogTemplate& dialogTemplate,
                                         const std::vector<QWidget*>& widgets)
{
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        const ControlTemplate& label = dialogTemplate.controls[i];
        if (label.labelFor == 0) {
            continue;
        }
        // The scan goes on after a match, so if several controls share the id, the last one ends
        // up as the buddy.
        for (std::size_t j = 0; j < dialogTemplate.controls.size(); ++j) {
            if (dialogTemplate.controls[j].id != label.labelFor) {
                continue;
            }
            // A frame's title names its group, not the first control in it.
            if (auto* frame = qobject_cast<GroupBox*>(widgets[i])) {
                frame->setBuddy(widgets[j]);
            } else if (auto* text = qobject_cast<QLabel*>(widgets[i])) {
                widgets[j]->setAccessibleName(accessibleLabel(text->text()));
                // The buddy also makes the label's '&' letter a shortcut that moves the focus to
                // the control.
                text->setBuddy(widgets[j]);
            }
        }
    }
}
