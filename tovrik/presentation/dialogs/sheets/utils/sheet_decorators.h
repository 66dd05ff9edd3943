#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "foundation/providers/provider_container.h"

namespace tovrik {

// Decorators of the content of sheet pages.
struct SheetDecorators {
    // Applies `inner` (when given, e.g. a consumer that keeps a provider alive while the sheet is
    // open), then wraps the result so that a tap that no control takes removes the keyboard focus
    // (the shell's wrapper, read from `container`).
    static tovrik_ui::SheetContentDecorator withKeyboardDismiss(foundation::ProviderContainer &container,
                                                                tovrik_ui::SheetContentDecorator inner = {});

    // Keeps `provider` alive for as long as the page content exists, without building anything
    // again when it changes (pages that only read it then read the one live value).
    template <typename V>
    static tovrik_ui::SheetContentDecorator keepingAlive(foundation::ProviderContainer &container, const foundation::ProviderOf<V> &provider)
    {
        return [container = &container, provider = &provider](QWidget *content) {
            holdWith(content, container->listen(*provider, [](const V &) {}));
            return content;
        };
    }

private:
    // Ends `subscription` when `content` goes.
    static void holdWith(QWidget *content, foundation::ProviderSubscription subscription);
};

} // namespace tovrik
