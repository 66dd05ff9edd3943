#pragma once

#include "foundation/providers/family.h"

#include <QString>

namespace tovrik {

// The search text of a selection sheet's search page, per sheet id; empty at first, released when
// no view watches it.
class SelectionSheetSearchQuery : public foundation::Notifier<QString> {
public:
    QString build(foundation::Ref &) override { return {}; }

    // Stores the text without leading and trailing white space.
    void update(const QString &text) { setState(text.trimmed()); }
    void clear() { setState(QString()); }
};

extern const foundation::NotifierFamilyProvider<SelectionSheetSearchQuery, QString> selectionSheetSearchQueryProvider;

} // namespace tovrik
