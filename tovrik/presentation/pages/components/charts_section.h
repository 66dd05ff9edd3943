#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QPointer>

namespace tovrik_ui {
class AppTheme;
class CMultiToggleButton;
class CPieChart;
} // namespace tovrik_ui

namespace tovrik {

class ComponentsSection;

// The gallery's "Charts" section: every chart component of the kit with fixed English sample
// data. Its one state is the option of the "Items Distribution" toggle (Location or Category),
// which picks the pie's points; every other tap of the samples does nothing. Some samples are
// coloured from the scheme, so the section is built again when the scheme changes.
class ChartsSection : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    explicit ChartsSection(QWidget *parent = nullptr);

    // The section as built for the scheme shown (absent until first shown).
    ComponentsSection *section() const { return m_section; }
    int distributionOption() const { return m_distribution; }
    tovrik_ui::CMultiToggleButton *distributionToggle() const { return m_toggle; }
    tovrik_ui::CPieChart *distributionChart() const { return m_distributionChart; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildIfSchemeChanged();
    void rebuild();
    QWidget *distributionSample(const tovrik_ui::CustomColorScheme &s);
    void chooseDistribution(int option);

    int m_distribution = 0;
    ComponentsSection *m_section = nullptr;
    tovrik_ui::CMultiToggleButton *m_toggle = nullptr;
    tovrik_ui::CPieChart *m_distributionChart = nullptr;
    const tovrik_ui::CustomColorScheme *m_builtFor = nullptr;
    QPointer<tovrik_ui::AppTheme> m_watchedTheme;
};

} // namespace tovrik
