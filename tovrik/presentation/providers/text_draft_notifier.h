#pragma once

#include "foundation/providers/notifier_provider.h"

#include <QString>

namespace tovrik {

// The text being typed in a text sheet; released once no view watches it.
class TextDraftNotifier : public foundation::Notifier<QString> {
public:
    QString build(foundation::Ref &) override { return {}; }
};

extern const foundation::NotifierProvider<TextDraftNotifier> textDraftProvider;

} // namespace tovrik
