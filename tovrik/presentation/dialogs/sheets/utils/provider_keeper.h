#pragma once

#include "foundation/providers/providers.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QObject>
#include <QPointer>

namespace tovrik {

// A page decorator that keeps `provider` observed for as long as the decorated content lives, so
// that a computed value (and what it does while computed) lasts for the whole open sheet.
template <typename V>
tovrik_ui::SheetContentDecorator keepingObserved(foundation::ProviderContainer &container, const foundation::ProviderOf<V> &provider)
{
    auto source = std::static_pointer_cast<const foundation::ProviderOf<V>>(provider.clone());
    return [&container, source](QWidget *content) -> QWidget * {
        struct Keeper : QObject {
            foundation::ProviderSubscription subscription;
        };
        auto *keeper = new Keeper;
        keeper->setParent(content);
        keeper->subscription = container.listen(*source, [](const V &) {});
        return content;
    };
}

} // namespace tovrik
