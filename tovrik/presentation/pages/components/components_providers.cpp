/*
 * Keeps the sample entries as provider state and derives filtered lists from them.
 * BottomSheetItemsNotifier starts from a fixed list and replaces it with a longer one on each
 * addItem; searchItems watches that list, so an added entry reaches open searches too. The search
 * text has its own notifier, which searchItems does not read: it filters by the argument it is
 * given.
 */
#include "tovrik/presentation/pages/components/components_providers.h"

#include "tovrik_ui/theme/accent_rgb.h"

namespace tovrik {

using tovrik_ui::CBottomSheetSelectItem;
using tovrik_ui::IconData;

// The ids differ across parents and children, while two entries share the title "RoomA/Floor1", so
// only the id tells those apart.
SampleEntries BottomSheetItemsNotifier::build(foundation::Ref &)
{
    const QColor green = QColor::fromRgba(tovrik_ui::accentRgb::green);
    return {
        {.title = QStringLiteral("HouseA/Floor1"),
         .icon = IconData{0xE2C2},
         .iconBackgroundColor = green,
         .children = {{.title = QStringLiteral("RoomA"),
                       .subtitle = QStringLiteral("HouseA/Floor1/RoomA"),
                       .icon = IconData{0xE0CC},
                       .iconBackgroundColor = green,
                       .id = QStringLiteral("x3")},
                      {.title = QStringLiteral("RoomB"),
                       .subtitle = QStringLiteral("HouseA/Floor1/RoomB"),
                       .icon = IconData{0xE776},
                       .iconBackgroundColor = QColor::fromRgba(tovrik_ui::accentRgb::orange),
                       .id = QStringLiteral("x4")}},
         .id = QStringLiteral("x2")},
        {.title = QStringLiteral("RoomA/Floor1"), .icon = IconData{0xE2C2}, .iconBackgroundColor = QColor::fromRgba(tovrik_ui::accentRgb::red), .id = QStringLiteral("x5")},
        {.title = QStringLiteral("RoomA/Floor1"),
         .subtitle = QStringLiteral("Here is my descirpiont of the case"),
         .icon = IconData{0xE2C2},
         .selected = true,
         .iconBackgroundColor = QColor::fromRgba(0xFF5A5A6C),
         .id = QStringLiteral("x6")},
    };
}

void BottomSheetItemsNotifier::addItem(const CBottomSheetSelectItem &item)
{
    // Works on a copy, so lists handed out earlier stay as they were; an id already present is not
    // checked for and gives a second entry.
    SampleEntries entries = state();
    entries.append(item);
    setState(std::move(entries));
}

SampleEntries searchItems(foundation::Ref &ref, const QString &filter)
{
    // Watched before the early return, so the result for the empty filter also follows later
    // additions.
    const SampleEntries entries = ref.watch(bottomSheetItemsProvider);
    if (filter.isEmpty())
        return entries;
    SampleEntries found;
    // With "RoomA" this finds the last two sample entries but not "HouseA/Floor1", though it has a
    // child of that title; "floor" finds none.
    for (const CBottomSheetSelectItem &entry : entries)
        if (entry.title.resolve({}).contains(filter, Qt::CaseSensitive))
            found.append(entry);
    return found;
}

QString describeSearchItemsProvider(const foundation::Provider<SampleEntries> &provider)
{
    // Null when the provider carries no QString argument; the parentheses then stay empty, as for
    // the empty filter.
    const QString *filter = provider.argument<QString>();
    return provider.name() + QLatin1Char('(') + (filter ? *filter : QString()) + QLatin1Char(')');
}

const foundation::NotifierProvider<BottomSheetItemsNotifier> bottomSheetItemsProvider("bottomSheetItemsProvider",
                                                                                     {.keepAlive = true});

const foundation::NotifierProvider<SearchItemsQuery> searchItemsQueryProvider("searchItemsQueryProvider");

// Must stay below bottomSheetItemsProvider: objects in one source file are initialised in the
// order of their definitions, and the dependency list here uses that one.
const foundation::FamilyProvider<SampleEntries, QString> searchItemsProvider(
    "searchItemsProvider", searchItems, {.dependencies = {bottomSheetItemsProvider}});

} // namespace tovrik
