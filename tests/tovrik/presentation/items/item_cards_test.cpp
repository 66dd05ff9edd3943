/*
 * Covers the widgets that present an item: the card in its compact and full forms, the list card,
 * ID cards, tiles, the detail body, the loading skeleton and the glyph of a label. The tests mount
 * a widget with chosen data and read back what it shows through its accessors or through children
 * found by object name. Several change a mounted card with its setters, so they also check that
 * old content is replaced. Provider overrides are put in place before the widgets that read them
 * are mounted. The screenshot tests put variants side by side, some of them in Czech too.
 */
#include "item_fixtures.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/shell/fixed_settings.h"

#include "tovrik/application/use_cases/account/account_use_case_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/components/item/id_card.h"
#include "tovrik/presentation/components/item/id_card_list_card.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik/presentation/components/item/item_list_card.h"
#include "tovrik/presentation/components/item/item_tile.h"
#include "tovrik/presentation/components/item/label_glyph.h"
#include "tovrik/presentation/pages/items/items_list_skeleton.h"
#include "tovrik/presentation/printing/sections/item_printing_extra_info_tile.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"

#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;
using namespace itemstest;

namespace {

class ItemCardsTest : public testsupport::ScreenTest {
protected:
    void SetUp() override { setTexts(texts()); }
    // The detail body reads the sync switch of the local settings.
    void withSettings(bool syncOn, std::vector<foundation::ProviderOverride> more = {})
    {
        LocalSettings settings;
        settings.isSyncEnabled = syncOn;
        more.push_back(shelltest::fixedSettings(settings));
        overrideProviders(std::move(more));
    }

    // Collects the titles of every menu below the root in one list, so a test sees missing and
    // extra entries alike. Titles are resolved with the host's current texts, which makes them
    // follow the language in use.
    QStringList menuTitles(QWidget *root)
    {
        QStringList out;
        for (auto *menu : root->findChildren<CContextMenu *>())
            for (const CContextMenuItem &entry : menu->items())
                out.append(entry.title.resolve(host().theme().texts()));
        return out;
    }
};

// A card lays out only what its lines can hold, whatever the name and the description hold: a
// megabyte without a space (or of characters beyond the basic plane, never cut in half) shows its
// first lines, the last cut with "…", in the grid's compact card and the list's full one.
TEST_F(ItemCardsTest, AMegabyteTextIsLaidOutOnlyAsFarAsTheLinesReach)
{
    // One character that takes two UTF-16 units. Repeated 2^19 times it is 2^20 units long, the
    // same length as the unbroken text.
    const QString emoji = QString::fromUcs4(U"\U0001F527");
    const struct {
        const char *what;
        QString text;
    } texts[] = {{"unbroken", QString(1 << 20, QLatin1Char('x'))}, {"surrogate pairs", emoji.repeated(1 << 19)}};
    for (const auto &t : texts) {
        for (const bool compact : {true, false}) {
            SCOPED_TRACE(std::string(t.what) + (compact ? " compact" : " full"));
            // The same huge text serves as name and as description, so both have to be limited.
            ItemWithLabels i = item(QStringLiteral("i"), t.text);
            i.item.description = t.text;
            auto *card = mount(new ItemCard(i, {.compact = compact}), 320);
            const int lines = compact ? 4 : ItemCard::fullLines;
            const QStringList shown = card->shownDescriptionLines();
            // Stops here on a wrong count, because first() and last() below need a list that is
            // not empty.
            ASSERT_EQ(shown.size(), lines);
            // Four units are four letters, or two whole emoji, so the comparison text does not
            // split a pair either.
            EXPECT_TRUE(shown.first().startsWith(t.text.left(4)));
            EXPECT_TRUE(shown.last().endsWith(QChar(0x2026)));
            for (const QString &line : shown)
                EXPECT_TRUE(line.isValidUtf16()) << line.size(); // no pair cut in half
            // One character a pixel at the most, for one line more than shown, name and description.
            EXPECT_LE(card->laidOutTextLength(), 2 * 2 * (lines + 1) * (card->width() + 1));
            if (t.text.front() == QLatin1Char('x'))
                shoot(compact ? QStringLiteral("long-description-card") : QStringLiteral("long-description-card-full"));
            card->deleteLater();
        }
    }
}

TEST_F(ItemCardsTest, CodesLongerThanSixteenShowTheirLastThirteenCharacters)
{
    // The two codes sit on either side of the limit. Sixteen characters are shown whole; with
    // seventeen, the dots and the last thirteen, E to Q, again make sixteen.
    const struct {
        QString code, shown;
    } cases[] = {{QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("ABCDEFGHIJKLMNOP")},
                 {QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("...EFGHIJKLMNOPQ")}};
    for (const auto &c : cases) {
        auto *card = mount(new ItemCard(item(QStringLiteral("i"), QStringLiteral("Ladder"), c.code), {}));
        EXPECT_EQ(card->shownCode(), c.shown);
        delete card;
    }
}

TEST_F(ItemCardsTest, CompactCardsShowThreeLabelsAndCountTheOthers)
{
    ItemWithLabels three = richItem();
    // Location, type and this one tag make exactly three labels, the most a compact card shows, so
    // there is nothing left to count.
    three.tags = {three.tags[0]};
    auto *card = mount(new ItemCard(three, {.compact = true}));
    EXPECT_EQ(card->shownLabelNames().size(), 3);
    EXPECT_EQ(card->moreLabelsText(), QString());

    card->setItem(richItem()); // location, type and three tags
    EXPECT_EQ(card->shownLabelNames(), (QStringList{"Garage", "Power tools", "Borrowable"}));
    // Five labels less the three shown.
    EXPECT_EQ(card->moreLabelsText(), QStringLiteral("+2"));

    // The full card has no such limit, so switching the mounted card brings back all five and
    // drops the counter.
    card->setCompact(false);
    EXPECT_EQ(card->shownLabelNames().size(), 5);
    EXPECT_EQ(card->moreLabelsText(), QString());
}

TEST_F(ItemCardsTest, ExpirationChipsFollowTheDaysLeft)
{
    // Covers the singular form a day after expiry, the day itself, and both sides of a week, where
    // the wording stays the same.
    const struct {
        int days;
        QString text;
    } cases[] = {{-1, QStringLiteral("Expired 1 day ago")},
                 {0, QStringLiteral("Expires today")},
                 {7, QStringLiteral("Expires in 7 days")},
                 {8, QStringLiteral("Expires in 8 days")}};
    // One card serves all the cases, so a status left over from the previous date would show up as
    // a second entry.
    auto *card = mount(new ItemCard(item(QStringLiteral("i"), QStringLiteral("Milk")), {}));
    EXPECT_TRUE(card->statusTexts().isEmpty()); // no dates: no status row
    for (const auto &c : cases) {
        ItemWithLabels dated = item(QStringLiteral("i"), QStringLiteral("Milk"));
        // Dates are counted from the current time, so the expected texts hold on whatever day the
        // test runs.
        dated.item.expirationDate = daysFromNow(c.days);
        card->setItem(dated);
        EXPECT_EQ(card->statusTexts(), QStringList{c.text}) << c.days;
    }
}

TEST_F(ItemCardsTest, LastModifiedByShowsOnlyWithSync)
{
    ItemWithLabels data = richItem();
    auto *card = mount(new ItemCard(data, {.syncEnabled = false}));
    EXPECT_EQ(card->lastModifiedText(), QString());
    // Taken before sync is switched on, to show that the line really adds height and is not just
    // reported.
    const int withoutLine = card->height();
    card->setSyncEnabled(true);
    // Lets the layout take in the new line before the height is compared.
    settle();
    // Only the beginning is compared; what follows the bracket is left open.
    EXPECT_TRUE(card->lastModifiedText().startsWith(QStringLiteral("Last modified by: Jana Nováková (")));
    EXPECT_GT(card->height(), withoutLine);

    // Without a name the line falls back to the email address.
    data.lastModifiedByUserName.reset();
    data.lastModifiedByUserEmail = QStringLiteral("jana@example.org");
    card->setItem(data);
    EXPECT_TRUE(card->lastModifiedText().startsWith(QStringLiteral("Last modified by: jana@example.org (")));
}

TEST_F(ItemCardsTest, TapAndLongPressRunTheirOwnActions)
{
    int taps = 0, longPresses = 0;
    auto *card = mount(new ItemCard(richItem(), {.onTap = [&] { ++taps; }, .onLongPress = [&] { ++longPresses; }}));
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    QTest::mousePress(card, Qt::LeftButton);
    // Holds the button just past the long press time before letting go.
    advance(ItemCard::longPressMs + 50);
    QTest::mouseRelease(card, Qt::LeftButton);
    EXPECT_EQ(longPresses, 1);
    // The release that ends a long press must not count as a tap too, so the number stays at the
    // one from the click.
    EXPECT_EQ(taps, 1);
}

TEST_F(ItemCardsTest, ListCardsShowThirtyEntriesAndAShowAllButtonBeyond)
{
    // Thirty entries fit without a button; thirty-one is the first number that needs it.
    for (const int entries : {30, 31}) {
        // The rows are buttons of the same class as the show-all button, so a search for CButton
        // finds both kinds, and only the object name tells them apart.
        auto *card = mount(new ItemListCard({.title = QStringLiteral("Items"),
                                             .entryCount = entries,
                                             .buildRow = [](int i) { return new CButton(CButtonType::tertiary, CButtonSize::small, QString::number(i)); },
                                             .onShowAll = [] {}}));
        const auto rows = card->findChildren<CButton *>();
        const auto showAll = card->findChild<CButton *>(QStringLiteral("showAll"));
        if (entries == 30) {
            EXPECT_EQ(rows.size(), 30);
            EXPECT_EQ(showAll, nullptr);
        } else {
            ASSERT_NE(showAll, nullptr);
            EXPECT_EQ(rows.size(), 31); // 30 rows and the button
            // The number is that of all the entries, not of the one left out.
            EXPECT_EQ(showAll->labelText(), QStringLiteral("Show all (31)"));
        }
        delete card;
    }
}

TEST_F(ItemCardsTest, IdCardsFlagCodesInUseAndOfferOnlyTheGivenActions)
{
    // Shared with the provider so that the test can read afterwards what was copied.
    auto fakes = std::make_shared<platformfakes::FakeClipboard>();
    overrideProviders({clipboardProvider.overrideWithValue(fakes)});
    int copied = 0;
    // A handler for deleting the existing item is given, but the code is free, so the menu must
    // leave that entry out.
    auto *free = mount(new IdCard({.code = QStringLiteral("A-7"), .onRemove = [] {}, .onDeleteExistingItem = [] {}, .onCopied = [&] { ++copied; }}));
    EXPECT_EQ(menuTitles(free), (QStringList{"Copy ID", "Unselect"}));
    EXPECT_TRUE(free->findChild<COptionTile *>()->subtitleBlock().plainText().isEmpty());
    // The first entry is Copy ID, as checked above. Settling lets the copy finish before its
    // result is read.
    free->findChild<CContextMenu *>()->items().first().onTap();
    settle();
    EXPECT_EQ(fakes->text, QStringLiteral("A-7"));
    EXPECT_EQ(copied, 1);

    // With neither onCopied nor onRemove given, the copy and unselect entries are gone, and the
    // existing item makes room for the delete entry.
    auto *used = mount(new IdCard({.code = QStringLiteral("A-8"),
                                   .existingItem = item(QStringLiteral("x"), QStringLiteral("Ladder <b>"), QStringLiteral("A-8")),
                                   .onEdit = [] {},
                                   .onDeleteExistingItem = [] {}}));
    EXPECT_EQ(menuTitles(used), (QStringList{"Edit", "Delete existing item"}));
    // The tags in the name appear as typed, which shows that the name is treated as text and not
    // as markup.
    EXPECT_EQ(used->findChild<COptionTile *>()->subtitleBlock().plainText(), QStringLiteral("Already used by \"Ladder <b>\""));
}

TEST_F(ItemCardsTest, ItemTilesShowTheScanCountWithTheButtonOnlyWhenGiven)
{
    // No onModifyCount is given, so the count is shown without its button.
    auto *tile = mount(new ItemTile({.title = QStringLiteral("Drill"), .showScanCount = true, .scanCount = 3, .onRemove = [] {}}));
    EXPECT_NE(tile->findChild<QWidget *>(QStringLiteral("scanCount")), nullptr);
    EXPECT_EQ(tile->findChild<QWidget *>(QStringLiteral("modifyCount")), nullptr);
    EXPECT_EQ(menuTitles(tile), QStringList{"Unselect"});
}

TEST_F(ItemCardsTest, DetailBodyLeavesOutTheCountOfIndependentItemsAndThePrintingOfUnprintedOnes)
{
    withSettings(false);
    // This item was never printed, and the count field is absent, not merely empty.
    auto *plain = mount(new EditItemSheetBody(item(QStringLiteral("i"), QStringLiteral("Ladder")), {}));
    EXPECT_EQ(plain->findChild<QWidget *>(QStringLiteral("count")), nullptr);
    EXPECT_EQ(plain->findChild<QWidget *>(QStringLiteral("printing")), nullptr);
    delete plain;

    ItemWithLabels printed = richItem();
    // The printing section depends on these fields, which the test adds to the rich item itself.
    printed.item.lastPrintedAt = daysFromNow(-1);
    printed.item.lastPrintedCount = 2;
    auto *body = mount(new EditItemSheetBody(printed, {}));
    EXPECT_NE(body->findChild<QWidget *>(QStringLiteral("count")), nullptr);
    EXPECT_NE(body->findChild<QWidget *>(QStringLiteral("printing")), nullptr);
}

TEST_F(ItemCardsTest, PrintingDetailsJoinTheCountAndTheName)
{
    // Each part can be missing on its own. The result starts with a space so that it can be
    // appended to other text, and with both parts missing it is empty, without stray brackets.
    EXPECT_EQ(ItemPrintingExtraInfoTile::printingDetails(std::nullopt, std::nullopt), QString());
    EXPECT_EQ(ItemPrintingExtraInfoTile::printingDetails(3, std::nullopt), QStringLiteral(" (3×)"));
    EXPECT_EQ(ItemPrintingExtraInfoTile::printingDetails(3, QStringLiteral("Jana")), QStringLiteral(" (3×, Jana)"));
    EXPECT_EQ(ItemPrintingExtraInfoTile::printingDetails(std::nullopt, QStringLiteral("Jana")), QStringLiteral(" (Jana)"));
}

TEST_F(ItemCardsTest, Screenshots)
{
    User printer;
    printer.id = QStringLiteral("u1");
    printer.name = QStringLiteral("Petr Dvořák");
    overrideProviders({watchUserByIdProvider(QStringLiteral("u1")).overrideWithValue(foundation::AsyncValue<std::optional<User>>::data(printer)),
                       clipboardProvider.overrideWithValue(std::make_shared<platformfakes::FakeClipboard>())});
    // Nineteen characters, so the picture includes a shortened code: "...-000000000017".
    ItemWithLabels expired = item(QStringLiteral("e"), QStringLiteral("Milk"), QStringLiteral("FRIDGE-000000000017"));
    expired.item.expirationDate = daysFromNow(-1);
    expired.item.lastCheckinDatetime = daysFromNow(-400);
    // Three cards stay mounted together so that one picture compares them: full with sync, compact
    // and selected, and expired on an elevated surface.
    mount(new ItemCard(richItem(), {.syncEnabled = true}), 420);
    mount(new ItemCard(richItem(), {.selected = true, .compact = true}));
    mount(new ItemCard(expired, {.surface = CSurfaceType::elevated}));
    advance(500);
    shoot(QStringLiteral("item-card-variants"));
}

TEST_F(ItemCardsTest, TileAndIdCardScreenshots)
{
    overrideProviders({clipboardProvider.overrideWithValue(std::make_shared<platformfakes::FakeClipboard>())});
    // This tile has every action and the scan count, the next one only a removal, so the picture
    // shows both extremes.
    mount(new ItemTile({.title = QStringLiteral("Cordless drill"), .subtitle = QStringLiteral("Location: Garage"), .iconType = ItemTileIconType::positive,
                        .showScanCount = true, .scanCount = 3, .onEdit = [] {}, .onRemove = [] {}, .onModifyCount = [] {}}));
    mount(new ItemTile({.title = QStringLiteral("Ladder"), .iconType = ItemTileIconType::negative, .onRemove = [] {}}));
    mount(new IdCard({.code = QStringLiteral("A-7"), .onRemove = [] {}, .onCopied = [] {}}));
    mount(new IdCard({.code = QStringLiteral("A-8"), .existingItem = item(QStringLiteral("x"), QStringLiteral("Ladder")), .onEdit = [] {},
                      .onDeleteExistingItem = [] {}}));
    mount(new IdCardListCard({.title = QStringLiteral("Codes"), .codes = {"B-1", "B-2"}, .onToggle = [] {}, .onCopied = [] {}}));
    advance(500);
    shoot(QStringLiteral("item-tiles-and-id-cards"));
    // The mounted widgets are kept and only the texts change. Titles and subtitles passed in as
    // literals are not part of the translation table.
    setTexts(texts(AppLocale::cs));
    shoot(QStringLiteral("item-tiles-and-id-cards-czech"));
}

TEST_F(ItemCardsTest, DetailBodyScreenshot)
{
    User printer;
    printer.id = QStringLiteral("u1");
    printer.name = QStringLiteral("Petr Dvořák");
    // Sync is on so that the last modified line appears, and the user override supplies the name
    // for the printing details.
    withSettings(true, {watchUserByIdProvider(QStringLiteral("u1")).overrideWithValue(foundation::AsyncValue<std::optional<User>>::data(printer))});
    ItemWithLabels printed = richItem();
    printed.item.lastPrintedAt = daysFromNow(-1);
    printed.item.lastPrintedCount = 2;
    // Has to match the id in the override above, or the stubbed user would not be the one looked
    // up.
    printed.item.lastPrintedByUserId = QStringLiteral("u1");
    auto *body = mount(new EditItemSheetBody(printed, {}, true), 460);
    advance(1000);
    // Makes sure the sync setting reached the card inside the body before the picture is taken.
    EXPECT_FALSE(body->findChild<ItemCard *>()->lastModifiedText().isEmpty());
    shoot(QStringLiteral("edit-item-body"));
    setTexts(texts(AppLocale::cs));
    shoot(QStringLiteral("edit-item-body-czech"));
}

} // namespace

namespace {

TEST_F(ItemCardsTest, SkeletonScreenshot)
{
    host().setMargins(16);
    mount(new ItemsListSkeleton(3), 420);
    // Chosen to stop at a fixed point of the animation, so the picture does not depend on real
    // time.
    advance(600); // the shimmer is partway
    shoot(QStringLiteral("items-skeleton"));
}

} // namespace

namespace {

TEST(LabelGlyph, SyncedIconCodesOutsideTheIconFontShowTheTypesDefault)
{
    // A code inside the icon range is kept. The others are zero, negative, a lone surrogate
    // (0xD800), one past the last Unicode code point (0x110000), and the ordinary letter A (0x41);
    // each falls back to the default of its label type, so tags, types and locations have
    // different results.
    const struct {
        int code;
        LabelType type;
        char32_t shown;
    } cases[] = {{0xE316, LabelType::location, 0xE316}, {0, LabelType::location, 0xE2C2},        {-5, LabelType::type, 0xE5D4},
                 {0xD800, LabelType::tag, 0xE478},       {0x110000, LabelType::tag, 0xE478},      {0x41, LabelType::type, 0xE5D4}};
    for (const auto &c : cases) {
        Label l = label(QStringLiteral("l"), QStringLiteral("L"), c.type);
        // Set after the label is built, in place of the code that the helper gave it.
        l.iconCode = c.code;
        EXPECT_EQ(labelGlyph(l).codePoint, c.shown) << c.code;
    }
}

} // namespace
