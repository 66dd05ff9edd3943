#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

namespace tovrik_ui {
class CButton;
class CMultiToggleButton;
class CStepper;
class CTable;
} // namespace tovrik_ui

namespace tovrik {

// "Import Components": the components of the CSV import wizard in the states it passes through,
// each under a sub-heading, with the samples of a label import. Its toggles and the stepper
// (with its Previous and Next buttons, from step 1 to 3) keep their own view state.
class ImportSection : public ComponentsSection {
    Q_OBJECT
public:
    ImportSection();

    int importType() const { return m_importType; }
    int stepperPosition() const { return m_position; }
    int formatGuide() const { return m_formatGuide; }
    tovrik_ui::CStepper *stepper() const { return m_stepper; }
    tovrik_ui::CButton *previousButton() const { return m_previous; }
    tovrik_ui::CButton *nextButton() const { return m_next; }
    // The table of six columns that scrolls sideways.
    tovrik_ui::CTable *wideTable() const { return m_wideTable; }

private:
    QList<QWidget *> wizardSteps();
    QList<QWidget *> feedback();
    QList<QWidget *> previews();
    void setPosition(int position);

    int m_importType = 0;
    int m_position = 1;
    int m_formatGuide = 0;
    tovrik_ui::CMultiToggleButton *m_typeToggle = nullptr;
    tovrik_ui::CMultiToggleButton *m_formatToggle = nullptr;
    tovrik_ui::CStepper *m_stepper = nullptr;
    tovrik_ui::CButton *m_previous = nullptr;
    tovrik_ui::CButton *m_next = nullptr;
    tovrik_ui::CTable *m_wideTable = nullptr;
};

} // namespace tovrik
