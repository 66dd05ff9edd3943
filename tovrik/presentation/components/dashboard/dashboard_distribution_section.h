#pragma once

#include <QWidget>

#include <optional>

namespace tovrik_ui {
class ConsumerView;
class ViewRef;
} // namespace tovrik_ui

namespace tovrik {

struct LabelDistribution;
struct LabelDistributionPoint;
class Translations;

// How the register spreads over the locations, types or tags, counted as items or pieces: a pie
// chart (locations, types) or a list of bars (tags); "Show" on a label opens its items. The tab
// and the count mode last as long as the section.
class DashboardDistributionSection : public QWidget {
    Q_OBJECT
public:
    explicit DashboardDistributionSection(QWidget *parent = nullptr);

    int tab() const { return m_tab; }
    int countMode() const { return m_countMode; }
    void setTab(int tab);
    void setCountMode(int mode);

    // "Max: 12, Avg: 3.5".
    static QString subtitle(const LabelDistribution &distribution, const Translations &t);
    // The point a chart point stands for; none when no point has its id (nothing opens then).
    static std::optional<LabelDistributionPoint> pointFor(const LabelDistribution &distribution, const QString &id);

private:
    QWidget *build(tovrik_ui::ViewRef &ref);

    int m_tab = 0;
    int m_countMode = 0;
    tovrik_ui::ConsumerView *m_view;
};

} // namespace tovrik
