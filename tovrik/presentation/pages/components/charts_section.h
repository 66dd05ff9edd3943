#pragma once

#include <QWidget>

namespace tovrik_ui {
class CustomColorScheme;
class CMultiToggleButton;
class CPieChart;
} // namespace tovrik_ui

namespace tovrik {

class ComponentsSection;
class SchemeBuiltView;

// The gallery's "Charts" section: every chart component of the kit with fixed English sample
// data. Its one state is the option of the "Items Distribution" toggle (Location or Category),
// which picks the pie's points; every other tap of the samples does nothing. Some samples are
// coloured from the scheme, so the section is built again when the scheme changes.
class ChartsSection : public QWidget {
    Q_OBJECT
public:
    explicit ChartsSection(QWidget *parent = nullptr);

    // The section as built for the scheme shown (absent until first shown).
    ComponentsSection *section() const;
    int distributionOption() const { return m_distribution; }
    tovrik_ui::CMultiToggleButton *distributionToggle() const { return m_toggle; }
    tovrik_ui::CPieChart *distributionChart() const { return m_distributionChart; }

private:
    QWidget *distributionSample(const tovrik_ui::CustomColorScheme &s);
    void chooseDistribution(int option);

    int m_distribution = 0;
    SchemeBuiltView *m_view;
    tovrik_ui::CMultiToggleButton *m_toggle = nullptr;
    tovrik_ui::CPieChart *m_distributionChart = nullptr;
    const tovrik_ui::CustomColorScheme *m_distributionScheme = nullptr;
};

} // namespace tovrik
