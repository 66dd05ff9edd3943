#pragma once

#include "foundation/providers/family.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select_item.h"

#include <QList>
#include <QString>

namespace tovrik {

using SampleEntries = QList<tovrik_ui::CBottomSheetSelectItem>;

// The sample entries of the gallery's sheets: three locations, the first with two rooms, the
// last one selected. Entries added stay for the container's life.
class BottomSheetItemsNotifier : public foundation::Notifier<SampleEntries> {
public:
    SampleEntries build(foundation::Ref &ref) override;
    // A new list of the entries followed by `item` (every watcher is told).
    void addItem(const tovrik_ui::CBottomSheetSelectItem &item);
};

extern const foundation::NotifierProvider<BottomSheetItemsNotifier> bottomSheetItemsProvider;

// The search text of the sample sheet open now; empty again in each newly opened sheet.
class SearchItemsQuery : public foundation::Notifier<QString> {
public:
    QString build(foundation::Ref &) override { return {}; }
};

extern const foundation::NotifierProvider<SearchItemsQuery> searchItemsQueryProvider;

// The sample entries whose top-level title contains `filter` (case-sensitive; children are not
// searched and stay with their parent); the empty filter gives the watched list itself.
SampleEntries searchItems(foundation::Ref &ref, const QString &filter);

extern const foundation::FamilyProvider<SampleEntries, QString> searchItemsProvider;

// "searchItemsProvider(<filter>)", for logs.
QString describeSearchItemsProvider(const foundation::Provider<SampleEntries> &provider);

} // namespace tovrik
