#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

namespace tovrik_ui {
class CCountPicker;
class CCountStepper;
class COptionChip;
class CSwitch;
} // namespace tovrik_ui

namespace tovrik {

class SchemeBuiltView;

// The gallery's small sections: each shows a few components of the kit with fixed samples; their
// view state starts afresh each time the gallery opens. An empty action does nothing.

// "Glass Buttons": the three sizes with icon and label, icon only and label only.
class GlassButtonsSection : public ComponentsSection {
    Q_OBJECT
public:
    GlassButtonsSection();
};

// "Chips": status chips, filter chips, and two option chips of which exactly one is selected;
// tapping either moves the selection to the other.
class ChipsSection : public ComponentsSection {
    Q_OBJECT
public:
    ChipsSection();
    bool expirationSelected() const { return m_expiration; }
    tovrik_ui::COptionChip *expirationChip() const { return m_expirationChip; }
    tovrik_ui::COptionChip *locationChip() const { return m_locationChip; }

private:
    QWidget *optionChips();
    void flip();

    bool m_expiration = false;
    tovrik_ui::COptionChip *m_expirationChip = nullptr;
    tovrik_ui::COptionChip *m_locationChip = nullptr;
};

// "Guidance": an info text, a text divider, a stepper on its second step and an error text.
class GuidanceSection : public ComponentsSection {
    Q_OBJECT
public:
    GuidanceSection();
};

// "Switch & Count": a switch, a count stepper and a count picker, each over its own value.
class SwitchSection : public ComponentsSection {
    Q_OBJECT
public:
    SwitchSection();
    bool switchValue() const { return m_on; }
    int stepperCount() const { return m_stepperCount; }
    int pickerCount() const { return m_pickerCount; }
    tovrik_ui::CSwitch *sampleSwitch() const { return m_switch; }
    tovrik_ui::CCountStepper *stepper() const { return m_stepper; }
    tovrik_ui::CCountPicker *picker() const { return m_picker; }

private:
    QList<QWidget *> samples();

    bool m_on = true;
    int m_pickerCount = 5;
    int m_stepperCount = 3;
    tovrik_ui::CSwitch *m_switch = nullptr;
    tovrik_ui::CCountStepper *m_stepper = nullptr;
    tovrik_ui::CCountPicker *m_picker = nullptr;
};

// "Utils": dividers both ways and a scrollbar that always shows over a short scrolling column.
class UtilsSection : public ComponentsSection {
    Q_OBJECT
public:
    UtilsSection();
};

// "Context Menu": an icon button that opens four actions.
class ContextMenuSection : public ComponentsSection {
    Q_OBJECT
public:
    ContextMenuSection();
};

// "Extra": chips of both sizes with and without icon, and both check-complete indicators.
class ExtraSection : public ComponentsSection {
    Q_OBJECT
public:
    ExtraSection();
};

// "Core": a dashed card, and a selectable surface that a tap selects and deselects.
class CoreSection : public ComponentsSection {
    Q_OBJECT
public:
    CoreSection();
    bool optionSelected() const { return m_selected; }
    SchemeBuiltView *selectableOption() const { return m_option; }

private:
    SchemeBuiltView *selectable();

    bool m_selected = false;
    SchemeBuiltView *m_option = nullptr;
};

// "Info": info tiles, a context card, an option card, summary cards and two status headers.
class InfoSection : public ComponentsSection {
    Q_OBJECT
public:
    InfoSection();
};

// "Icon & Animation": square icons, entry and press wrappers and a grid of coloured icon buttons.
class IconAnimationSection : public ComponentsSection {
    Q_OBJECT
public:
    IconAnimationSection();
};

// "Text": a section title and small label, icon labels and icon texts (one showing its
// placeholder), an icon bullet list, bullet points and lettered points from the texts table.
class TextSection : public ComponentsSection {
    Q_OBJECT
public:
    TextSection();
};

} // namespace tovrik
