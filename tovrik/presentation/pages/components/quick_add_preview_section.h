#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

#include <array>
#include <optional>

namespace tovrik_ui {
class CCountStepper;
class COptionChip;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

// "Quick Add Preview": three layouts of the quick-add form side by side (name, location, count
// and option chips, Czech samples), then its components alone. Count A is shared by three
// steppers, count B belongs to one; in the first chip row at most one chip is expanded (showing
// its value), and tapping it again collapses it.
class QuickAddPreviewSection : public ComponentsSection {
    Q_OBJECT
public:
    QuickAddPreviewSection();

    int countA() const { return m_countA; }
    int countB() const { return m_countB; }
    std::optional<int> expandedChip() const { return m_expanded; }
    // The chips of the first row, by position (Typ, Expirace, Štítky, Popis).
    const std::array<tovrik_ui::COptionChip *, 4> &formChips() const { return m_formChips; }
    // The steppers on count A (the first form, the third form, the single one) and on count B.
    const std::array<tovrik_ui::CCountStepper *, 3> &steppersA() const { return m_steppersA; }
    tovrik_ui::CCountStepper *stepperB() const { return m_stepperB; }

private:
    QList<QWidget *> firstVariant();
    QList<QWidget *> secondVariant();
    QList<QWidget *> thirdVariant();
    QList<QWidget *> components();
    tovrik_ui::CCountStepper *stepperA(int index);
    void setCountA(int count);
    void tapChip(int position);

    int m_countA = 1;
    int m_countB = 3;
    std::optional<int> m_expanded = 2;
    std::array<tovrik_ui::COptionChip *, 4> m_formChips{};
    std::array<tovrik_ui::CCountStepper *, 3> m_steppersA{};
    tovrik_ui::CCountStepper *m_stepperB = nullptr;
    tovrik_ui::TextSpanView *m_valueText = nullptr;
};

} // namespace tovrik
