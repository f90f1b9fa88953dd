// SPDX-License-Identifier: MIT

#pragma once

#include "DialogTemplate.h"

#include <QString>
#include <vector>

class DialogUnits;
class QButtonGroup;
class QWidget;

// Makes the Qt widgets of a dialog template as children of the dialog, placed by dialog units.
class DialogBuilder
{
public:
    // The translation context of the templates' texts, which mark them with
    // QT_TRANSLATE_NOOP("DialogTemplates", ...).
    static constexpr const char* TranslationContext = "DialogTemplates";
    // A caption or control text of a template in the program's language.
    static QString translated(const char* text);

    explicit DialogBuilder(QWidget& dialog);

    // One widget per control, in the template's (tab) order, with the focus chain set up.
    std::vector<QWidget*> build(const DialogTemplate& dialogTemplate);
    // Units of the font, widened where a text would not fit its control: fonts other than
    // the one the layout was drawn for are wider for the same average letter.
    DialogUnits unitsFitting(const DialogUnits& fontUnits) const;
    void place(const DialogUnits& units);

private:
    QWidget* createControl(const ControlTemplate& control, QWidget* previous);
    QWidget* createRadioButton(const ControlTemplate& control, QWidget* parent);
    void nameLabelledControls(const DialogTemplate& dialogTemplate,
                              const std::vector<QWidget*>& widgets);

    QWidget& m_dialog;
    const DialogTemplate* m_template = nullptr;
    std::vector<QWidget*> m_widgets;
    QButtonGroup* m_radioGroup = nullptr;
};
