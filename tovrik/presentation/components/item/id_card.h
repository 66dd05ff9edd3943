#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik_ui/components/core/c_surface.h"

#include <functional>

namespace tovrik {

// The row of one item code: flagged in red, with the name of the item, when an existing item
// already uses the code. Its menu copies the code, unselects it, edits it or deletes the item that
// uses it, as far as the caller gives those actions.
class IdCard : public tovrik_ui::CSurface {
    Q_OBJECT
public:
    struct Options {
        QString code;
        tovrik_ui::CSurfaceType surface = tovrik_ui::CSurfaceType::card;
        std::optional<ItemWithLabels> existingItem{};
        std::function<void()> onRemove{};
        std::function<void()> onEdit{};
        std::function<void()> onDeleteExistingItem{};
        std::function<void()> onCopied{};
    };
    // The longest code shown whole; a longer one is cut there with "…".
    static constexpr int shownCodeLength = 48;

    explicit IdCard(Options options, QWidget *parent = nullptr);

    // The code as the card shows it.
    static QString shownCode(const QString &code);

private:
    void copyCode();

    Options m_options;
};

} // namespace tovrik
