#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/states/feature_enums.h"
#include "tovrik_ui/theme/c_accent_color.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {
class CDetailedSelectableCard;
class CStatusChip;
} // namespace tovrik_ui

namespace tovrik {

// What the piece-marking selector shows: the chosen way and how much each card explains (the
// modes stored in the local settings).
struct InstancesTypeSelectorState {
    ItemInstancesType instancesType = ItemInstancesType::shared;
    InstancesTypeViewMode sharedMode = InstancesTypeViewMode::condensed;
    InstancesTypeViewMode uniqueMode = InstancesTypeViewMode::condensed;
};

struct InstancesTypeSelectorActions {
    std::function<void(ItemInstancesType)> onSelected{};
    // The other mode of one card, to be stored.
    std::function<void(InstancesTypeViewMode)> onSharedModeChanged{};
    std::function<void(InstancesTypeViewMode)> onUniqueModeChanged{};
};

// The chip at the end of a card's details: "Show More" while the card is condensed, "Show Less"
// while it shows all; a tap hands the other mode to `onTap`.
class ShowLessMoreButton : public QWidget {
    Q_OBJECT
public:
    ShowLessMoreButton(std::function<void(InstancesTypeViewMode)> onTap, InstancesTypeViewMode mode, tovrik_ui::CAccentColor accent,
                       QWidget *parent = nullptr);

    void setMode(InstancesTypeViewMode mode);
    InstancesTypeViewMode mode() const { return m_mode; }
    tovrik_ui::CStatusChip *chip() const { return m_chip; }

protected:
    // A chip measured before it joined the themed tree is measured again with its label.
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    std::function<void(InstancesTypeViewMode)> m_onTap;
    InstancesTypeViewMode m_mode;
    tovrik_ui::CAccentColor m_accent;
    tovrik_ui::CStatusChip *m_chip = nullptr;
};

// "How will individual pieces be marked?" over two cards: "Shared code" (green, basic) and
// "Unique code" (orange, advanced). The selected card opens its details: the suitability points
// always, the longer explanations only in its "all" mode, and its show more/less chip.
class InstancesTypeSelector : public QWidget {
    Q_OBJECT
public:
    InstancesTypeSelector(InstancesTypeSelectorState state, InstancesTypeSelectorActions actions, QWidget *parent = nullptr);

    void setState(const InstancesTypeSelectorState &state);
    const InstancesTypeSelectorState &state() const { return m_state; }
    tovrik_ui::CDetailedSelectableCard *sharedCard() const { return m_shared; }
    tovrik_ui::CDetailedSelectableCard *uniqueCard() const { return m_unique; }
    ShowLessMoreButton *sharedToggle() const { return m_sharedToggle; }
    ShowLessMoreButton *uniqueToggle() const { return m_uniqueToggle; }

private:
    struct Details {
        QList<QWidget *> allOnly;
    };
    void applyModes();

    InstancesTypeSelectorState m_state;
    tovrik_ui::CDetailedSelectableCard *m_shared;
    tovrik_ui::CDetailedSelectableCard *m_unique;
    ShowLessMoreButton *m_sharedToggle;
    ShowLessMoreButton *m_uniqueToggle;
    Details m_sharedDetails, m_uniqueDetails;
};

} // namespace tovrik
