/*
 * Takes a filter chip row through being empty, filled, refilled with the same filter, and having
 * one chip closed. The fixture holds one filter with five conditions and converts it with
 * toActiveFilterItems, so the row is handed the filter together with the chips that belong to it.
 * Each expectation about motion or the callback comes after a settle or advance.
 */
#include "item_fixtures.h"

#include "support/screen/screen_test.h"

#include "tovrik/presentation/components/filters/active_filter_chips.h"
#include "tovrik_ui/animation/entry_motion.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"

using namespace tovrik;
using namespace tovrik_ui;
using namespace itemstest;

namespace {

class ActiveFilterChipsTest : public testsupport::ScreenTest {
protected:
    void SetUp() override { setTexts(texts()); }

    QList<ActiveFilterItem> chipsOf(const ItemsFilter &filter, AppLocale::Value language = AppLocale::en)
    {
        // Kept in a local for the whole conversion, because the pointer from as<Translations>() is
        // dereferenced in it.
        const auto table = texts(language);
        const QList<Label> labels{label(QStringLiteral("loc-1"), QStringLiteral("Garage"), LabelType::location),
                                  label(QStringLiteral("tag-1"), QStringLiteral("Fragile"))};
        return ItemsFilterDisplayExtension::toActiveFilterItems(filter, labels, AppLocale(language).languageCode(),
                                                                *table.as<Translations>(), {});
    }

    // Sorting by name differs from the default order, so it counts as a condition and gets the
    // fifth chip.
    const ItemsFilter filter{.locationIds = QStringList{"loc-1"},
                             .tagIds = QStringList{"tag-1"},
                             .sortBy = ItemSortField::name,
                             .expirationPreset = ExpirationFilterPreset::expired,
                             .countPreset = CountFilterPreset::lowStock};
};

TEST_F(ActiveFilterChipsTest, ChipsEnterOnlyWhenTheFilterChangedAndRemovalHandsBackTheRest)
{
    std::optional<ItemsFilter> changed;
    auto *row = mount(new ActiveFilterChips([&](const ItemsFilter &f) { changed = f; }));
    row->setChips(ItemsFilter{}, {});
    settle();
    EXPECT_FALSE(row->isVisible());

    row->setChips(filter, chipsOf(filter));
    settle();
    EXPECT_EQ(row->chipIds(), (QStringList{"locations", "tags", "count", "expiration", "sort"}));
    // The entry motion is still running here; the advance below lets it finish before the same
    // filter is set again.
    EXPECT_FALSE(row->findChild<CFilterChip *>(QStringLiteral("tags"))->entry()->isAtRest());
    advance(2000);

    row->setChips(filter, chipsOf(filter)); // the labels came again: same filter
    settle();
    // With an unchanged filter the chips have no entry motion at all, rather than one that has
    // finished.
    EXPECT_EQ(row->findChild<CFilterChip *>(QStringLiteral("tags"))->entry(), nullptr);

    row->findChild<CFilterChip *>(QStringLiteral("count"))->pressClose();
    advance(1000);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->countPreset, CountFilterPreset::none);
    EXPECT_EQ(changed->tagIds, filter.tagIds);
}

TEST_F(ActiveFilterChipsTest, Screenshot)
{
    auto *row = mount(new ActiveFilterChips({}), 400);
    row->setChips(filter, chipsOf(filter));
    advance(2000);
    shoot(QStringLiteral("active-filters-row"));
    // The chip labels are plain strings made in chipsOf, so a language switch needs new chips as
    // well as new texts.
    setTexts(texts(AppLocale::cs));
    row->setChips(filter, chipsOf(filter, AppLocale::cs));
    advance(2000);
    shoot(QStringLiteral("active-filters-row-czech"));
}

} // namespace
