#pragma once

#include "tovrik/presentation/components/item/item_list_card.h"

namespace tovrik {

// The collapsible card of item codes: the number of codes in the header and the first 30 codes as
// IdCards, each copying its code and, when the list can drop codes, unselecting its own.
class IdCardListCard : public ItemListCard {
    Q_OBJECT
public:
    struct Options {
        tovrik_ui::UiText title{};
        QStringList codes;
        bool expanded = true;
        std::function<void()> onToggle{};
        std::function<void()> onShowAll{};
        std::function<void()> onCopied{};
        std::function<void(const QString &code)> onRemove{};
        int shownCount = defaultShownCount;
    };
    explicit IdCardListCard(Options options, QWidget *parent = nullptr);
};

} // namespace tovrik
