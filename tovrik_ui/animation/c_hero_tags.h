#pragma once

#include <QString>

namespace tovrik_ui {

// Tags of shared elements that fly between screens.
struct CHeroTags {
    static QString itemCard(const QString &itemId) { return QStringLiteral("item_card_") + itemId; }
};

} // namespace tovrik_ui
