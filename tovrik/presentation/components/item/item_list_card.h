#pragma once

#include "tovrik_ui/components/cards/c_card.h"

#include <functional>

namespace tovrik {

// A collapsible card of entries of any kind: the title with the number of entries (or the
// caller's trailing views), and while expanded the first 30 rows, 8 apart, and a "Show all (n)"
// button when there are more. "No items" stands in for an empty list.
class ItemListCard : public tovrik_ui::CCard {
    Q_OBJECT
public:
    static constexpr int defaultShownCount = 30;
    struct Options {
        tovrik_ui::UiText title{};
        int entryCount = 0;
        bool expanded = true;
        std::function<void()> onToggle{};
        std::function<QWidget *(int index)> buildRow{};
        std::function<void()> onShowAll{};
        QList<QWidget *> trailing{};
        int shownCount = defaultShownCount;
    };
    explicit ItemListCard(Options options, QWidget *parent = nullptr);
};

} // namespace tovrik
