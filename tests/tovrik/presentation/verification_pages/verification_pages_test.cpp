/*
 * Drives the verify page, its details sheet and the summary page through a verification round,
 * from the first scan to the end of the session. A test stores a round in the settings, which the
 * providers then expose, and opens a page or sheet over it. Drawn camera frames, decoded by the
 * scanner, change the round, and the tests compare the live round, the stored one and what the
 * widgets show. The round has to be stored before a page opens, and expected texts are English, so
 * a test that switches to Czech for a picture switches back before comparing again.
 */
#include "tovrik/presentation/pages/scanning/scanning_screen_fixture.h"
#include "tovrik/presentation/components/text_tables.h"

#include "tovrik/presentation/components/item/id_card.h"
#include "tovrik/presentation/components/item/item_tile.h"
#include "tovrik/presentation/components/scanner/animated_counters.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik/presentation/dialogs/sheets/actions/verification_details_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/scanning/verification_details_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_selection_sheet_page.h"
#include "tovrik/presentation/pages/scanning/verification_summary_page.h"
#include "tovrik/presentation/pages/scanning/verify_scanning_page.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/cards/c_card.h"
#include "tovrik_ui/components/cards/c_card_header.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"


using namespace scanningscreens;

namespace {

// Milliseconds to advance after a tap that opens or closes a sheet, before looking at its pages.
constexpr int openMs = 600;

// Codes are shown where the verify page reads them (inside its detection window, whatever the
// page's size) unless placed elsewhere.
constexpr QPoint kInsideWindow{640, 290};

// The lists hold item codes such as "A-1", not the row ids such as "a" that the database uses. The
// defaults let a test name just the lists it cares about.
struct Round {
    QStringList all;
    QStringList verified{};
    QStringList unrecognized{};
    QStringList unspecified{};
    bool wasItemsDeleted = false;
};

// Items A-1 (oldest), B-1, C-1 (newest) and D-1, which no round below expects.
class VerificationPagesTest : public ScanningScreenTest {
protected:
    void SetUp() override
    {
        ScanningScreenTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            // For i = 0 this gives id "a", code "A-1" and the date 2026-01-01; for i = 3 it gives
            // "d", "D-1" and 2026-01-04. The pattern has a fixed 0 before the day, so it holds for
            // single-digit days.
            const QChar letter('a' + i);
            addItem(letter, letter.toUpper() + QStringLiteral("-1"), QStringLiteral("2026-01-0%1T00:00:00.000Z").arg(i + 1));
        }
    }

    // Puts a round into the settings and returns once the provider shows it. A failed assertion in
    // this helper ends the helper, not the calling test.
    void storeRound(const Round &r)
    {
        const VerificationState round{.allItemIdsToVerify = r.all,
                                      .verifiedItemIds = OrderedSet<QString>::fromRange(r.verified),
                                      .unrecognizedItemIds = OrderedSet<QString>::fromRange(r.unrecognized),
                                      .unspecifiedItemIds = OrderedSet<QString>::fromRange(r.unspecified),
                                      .startDatetime = clock->now(),
                                      .wasItemsDeleted = r.wasItemsDeleted};
        // The other settings are kept by copying the current record. The result of the update is
        // not awaited here; the wait below covers it.
        reg.settings.service->updateSettings(reg.settings.current().copyWith({.verificationState = std::optional<VerificationState>(round)}));
        // Both subscriptions are kept in members, so listening goes on after this method returns;
        // the callbacks are empty because the tests read the state themselves.
        settingsWatch = container().listen(localSettingsNProvider, [](const LocalSettings &) {});
        roundWatch = container().listen(verificationStateProvider, [](const VerificationState &) {});
        // The local `round` hides the method of the same name, hence `this->`. The whole state is
        // compared, start time included, so an earlier round with the same lists would not pass
        // for this one.
        ASSERT_TRUE(waitFor([&] { return this->round() == round; }));
    }
    // The live state from the provider. Tests that care about what was saved check storedRound()
    // as well.
    VerificationState round() { return container().read(verificationStateProvider); }

    // The items page with the verify page above it, as the mode sheets open it.
    VerifyScanningPage *openVerifyPage(int height = 820)
    {
        startRouter(420, height);
        router->replaceAll({ItemsRoute(), VerifyScanningRoute()});
        settle();
        // Null when the page on top is of another class, so a wrong route shows up as a null page.
        return qobject_cast<VerifyScanningPage *>(router->currentPage());
    }

    // Shows the camera a frame with these codes and waits until it has been decoded.
    void showFrame(VerifyScanningPage *page, const QList<testsupport::DrawnCode> &codes)
    {
        // The spy has to exist before the frame is pushed. wait() reports a signal that arrives
        // while it is waiting, so decoding must finish from the event loop and not inside push().
        QSignalSpy decoded(page->controller()->codeScanner(), &scanner::CodeScanner::frameDecoded);
        ASSERT_TRUE(camera->push(testsupport::codeFrame(codes)));
        ASSERT_TRUE(decoded.wait(10000));
        settle();
    }
    // Scans `code` and waits until the round has taken it in.
    void scan(VerifyScanningPage *page, const QString &code)
    {
        // Taken before the frame is shown, because any difference from it counts as the scan
        // having arrived. A code that leaves the round unchanged would therefore run into the
        // timeout and fail.
        const VerificationState before = round();
        showFrame(page, {{code, kInsideWindow, 240}});
        ASSERT_TRUE(waitFor([&] { return round() != before; })) << code.toStdString();
        advance(400); // the counters' switch
    }

    // "Verified: 1, Unverified: 2, …" as the chips show them, with their counts.
    QStringList counters(QWidget *page)
    {
        // Each entry joins the chip's label and its count, as in "Verified: 1=1", so a label that
        // lags behind the count is noticed. A chip that is not found gives "?" instead of a crash.
        QStringList shown;
        for (const char *name : {"verifiedChip", "unverifiedChip", "unrecognizedChip", "unspecifiedChip"}) {
            auto *chip = page->findChild<AnimatedCountChip *>(name);
            shown << (chip ? static_cast<CChip *>(chip->content())->labelText() + "=" + QString::number(chip->count()) : "?");
        }
        return shown;
    }
    CButton *button(QWidget *page, const char *name) { return page->findChild<CButton *>(name); }
    bool looksPrimary(CButton *b)
    {
        // The expected colour is resolved from the host's current theme, so no colour value is
        // fixed here. The background alone is compared.
        return b->style().background == CButton::resolve(host().theme().scheme(), CButtonType::primary, CButtonSize::large, true).background;
    }

    // The card `name` of the page on top of the sheet (or of `in`).
    CCard *card(const QString &name, QWidget *in = nullptr)
    {
        // Null while the card has not been built, which the tests use as a condition to wait on.
        return in ? in->findChild<CCard *>(name) : onTop<CCard>(name);
    }
    QStringList tileTitles(CCard *c)
    {
        // findChildren walks the object tree, so the order is that of the child widgets, and tiles
        // in a collapsed card are found too. A card that limits its entries yields just the tiles
        // it has built.
        QStringList titles;
        for (ItemTile *tile : c->findChildren<ItemTile *>())
            titles << tile->findChild<COptionTile *>()->title();
        return titles;
    }
    QStringList codeTitles(CCard *c)
    {
        // The same walk as tileTitles, for cards that list bare codes instead of items.
        QStringList titles;
        for (IdCard *code : c->findChildren<IdCard *>())
            titles << code->findChild<COptionTile *>()->title();
        return titles;
    }
    void toggle(CCard *c)
    {
        ASSERT_NE(c, nullptr);
        // The click is aimed at the title, not at the middle of the header, which may lie
        // elsewhere.
        QTest::mouseClick(c->header(), Qt::LeftButton, {}, c->header()->titleRect().center().toPoint());
        QTest::mouseMove(host().window(), QPoint(0, 0)); // no hover left on the header
        advance(300);
    }
    QStringList chipTexts(QWidget *in)
    {
        // The panel must already be there, since the result of findChild is used unchecked;
        // callers first wait for "summaryPanel".
        QStringList texts;
        for (CChip *chip : in->findChild<QWidget *>("summaryPanel")->findChildren<CChip *>())
            texts << chip->labelText();
        return texts;
    }
    int warnings()
    {
        return int(flashBars().count("Some items were deleted during verification"));
    }

    // Held by the fixture so that the round is listened to for the whole test, not just inside
    // storeRound.
    foundation::ProviderSubscription roundWatch;
};

TEST_F(VerificationPagesTest, ScansCountUntilCompleteThenTheSummaryEndsTheRound)
{
    storeRound({.all = {"C-1", "B-1", "A-1"}});
    VerifyScanningPage *page = openVerifyPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(camera->isActive());
    EXPECT_EQ(counters(page), (QStringList{"Verified: 0=0", "Unverified: 3=3", "Unrecognized items: 0=0", "Unspecified items: 0=0"}));
    EXPECT_EQ(button(page, "roundButton")->labelText(), "Cancel");
    // The primary look marks the suggested step: "Details" while items are still unverified, the
    // round button once none are left.
    EXPECT_FALSE(looksPrimary(button(page, "roundButton")));
    EXPECT_EQ(button(page, "details")->labelText(), "Details");
    EXPECT_TRUE(looksPrimary(button(page, "details")));

    // One scan for each outcome: A-1 is in the round and becomes verified, NOPE-1 matches no item
    // and becomes unrecognized, and D-1 is an item outside the round and becomes unspecified.
    // Unverified drops from 3 to 2 through A-1 alone.
    scan(page, "A-1");
    scan(page, "NOPE-1");
    scan(page, "D-1");
    EXPECT_EQ(counters(page), (QStringList{"Verified: 1=1", "Unverified: 2=2", "Unrecognized items: 1=1", "Unspecified items: 1=1"}));
    // Verifying an item also writes a check-in time to its row.
    EXPECT_EQ(stored("a", "lastCheckinDatetime").isEmpty(), false);
    shoot("verify-in-progress");

    // The last two expected items bring unverified to 0. The unrecognized and unspecified codes do
    // not keep the round from being complete.
    scan(page, "B-1");
    scan(page, "C-1");
    EXPECT_EQ(counters(page), (QStringList{"Verified: 3=3", "Unverified: 0=0", "Unrecognized items: 1=1", "Unspecified items: 1=1"}));
    EXPECT_EQ(button(page, "roundButton")->labelText(), "Complete");
    EXPECT_TRUE(looksPrimary(button(page, "roundButton")));
    EXPECT_FALSE(looksPrimary(button(page, "details")));
    shoot("verify-complete");
    // The texts change while the page is open, so its labels have to follow without the page being
    // rebuilt by navigation.
    setTexts(table(AppLocale::cs));
    advance(100);
    EXPECT_EQ(button(page, "roundButton")->labelText(), "Dokončit");
    shoot("verify-complete-czech");
    setTexts(testsupport::appTexts());

    tap(button(page, "roundButton"));
    // The summary goes on top of the verify page, which stays in the stack until "Close".
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "VerifyScanningRoute", "VerificationSummaryRoute"}));
    QWidget *summary = router->currentPage();
    // Each try moves the time on by 20 ms, so work that depends on timers can progress while the
    // panel is awaited.
    ASSERT_TRUE(waitFor([&] { advance(20); return summary->findChild<QWidget *>("summaryPanel") != nullptr; }));
    EXPECT_EQ(chipTexts(summary), (QStringList{"Verified: 3", "Unrecognized items: 1", "Unspecified items: 1"}));
    for (const char *name : {"verifiedItems", "unverifiedItems", "unrecognizedItems", "unspecifiedItems"})
        EXPECT_FALSE(card(name, summary)->isExpanded()) << name;
    // Scanned as A, B, C but listed as C, B, A: the tiles follow the order of the round's own
    // list, not the order of scanning.
    EXPECT_EQ(tileTitles(card("verifiedItems", summary)), (QStringList{"Item C-1", "Item B-1", "Item A-1"}));
    EXPECT_EQ(tileTitles(card("unspecifiedItems", summary)), QStringList{"Item D-1"});
    EXPECT_EQ(codeTitles(card("unrecognizedItems", summary)), QStringList{"NOPE-1"});

    // "Close" ends the round and returns to the items; the camera page went with it.
    tap(summary->findChild<CButton *>("closeSummary"));
    ASSERT_TRUE(waitFor([&] { return router->stackNames() == QStringList{"ItemsRoute"}; }));
    settle();
    EXPECT_FALSE(round().hasActiveSession());
    // Passes either when no round is stored or when the stored one is no longer active.
    EXPECT_FALSE(storedRound().has_value() && storedRound()->hasActiveSession());
    EXPECT_FALSE(camera->isActive());
}

// The page reads codes only inside its window, a near-square in a portrait page over a landscape
// frame: a code the camera shows below the window is not read.
TEST_F(VerificationPagesTest, OnlyCodesInsideTheDetectionWindowAreRead)
{
    // For a page of 400 by 1000 the window leaves 40 free on the left and right (40 + 320 + 40 =
    // 400) and reaches from 150 down to 550.
    EXPECT_EQ(VerifyScanningPage::detectionWindow(QSizeF(400, 1000)), QRectF(40, 150, 320, 400));
    storeRound({.all = {"C-1", "B-1", "A-1"}});
    VerifyScanningPage *page = openVerifyPage();
    QSignalSpy detected(page->controller(), &scanner::ScannerController::detected);
    // Both codes are in the same frame, A-1 at height 290 and B-1 at 600, so their place is what
    // decides which one is read.
    showFrame(page, {{"A-1", kInsideWindow, 240}, {"B-1", {640, 600}, 200}});
    ASSERT_EQ(detected.size(), 1);
    // The first argument of the first recorded signal, unpacked from the QVariant in which the spy
    // keeps it.
    const auto codes = detected.first().first().value<QList<scanner::DetectedCode>>();
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.first().rawText, "A-1");
    ASSERT_TRUE(waitFor([&] { return round().verifiedItemIds.contains("A-1"); }));
    settle();
    // Checked after settling, so that B-1 arriving late would be counted as well.
    EXPECT_EQ(round().verifiedItemIds.size(), 1);
}

TEST_F(VerificationPagesTest, CancelEndsTheRoundWhileGoingBackKeepsIt)
{
    storeRound({.all = {"C-1", "B-1", "A-1"}, .verified = {"A-1"}});
    VerifyScanningPage *page = openVerifyPage();
    tap(page->findChild<QWidget *>("scannerBack"));
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    EXPECT_FALSE(camera->isActive());
    // Going back stops the camera but leaves the session active in the settings, which is what
    // lets the next visit continue it.
    EXPECT_TRUE(storedRound()->hasActiveSession());

    router->push(VerifyScanningRoute());
    settle();
    // Going back took the earlier page off the stack, so the pointer must be fetched again before
    // it is used.
    page = qobject_cast<VerifyScanningPage *>(router->currentPage());
    ASSERT_TRUE(camera->isActive());
    EXPECT_EQ(counters(page)[0], "Verified: 1=1"); // the stored round, continued
    // With 1 of 3 items verified this button is still "Cancel": it returns straight to the items,
    // without a summary.
    tap(button(page, "roundButton"));
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    // The ended round reaches the settings some time after the tap. A record is still expected
    // there, just without an active session.
    ASSERT_TRUE(waitFor([&] { return !storedRound()->hasActiveSession(); }));
    EXPECT_FALSE(camera->isActive());
}

TEST_F(VerificationPagesTest, TheDetailsSheetListsTheRoundWhileTheCameraRests)
{
    // Every card gets an entry: the unverified one is derived, the three expected codes without
    // A-1, which leaves C-1 and B-1 in that order.
    storeRound({.all = {"C-1", "B-1", "A-1"}, .verified = {"A-1"}, .unrecognized = {"NOPE-1"}, .unspecified = {"D-1"}});
    VerifyScanningPage *page = openVerifyPage(1400); // tall enough to show every card
    tap(button(page, "details"));
    advance(openMs);
    EXPECT_FALSE(page->isScanning());
    EXPECT_TRUE(page->findChild<ScannerOverlay *>()->isCurtainShown());
    EXPECT_EQ(pageIds(), QStringList{VerificationDetailsSheetPage::pageId});
    ASSERT_TRUE(waitFor([&] { advance(20); return card("unverifiedItems") != nullptr; }));

    // Only the unverified items open expanded.
    EXPECT_EQ(card("verifiedItems")->isExpanded(), false);
    EXPECT_EQ(card("unverifiedItems")->isExpanded(), true);
    EXPECT_EQ(card("unrecognizedItems")->isExpanded(), false);
    EXPECT_EQ(card("unspecifiedItems")->isExpanded(), false);
    EXPECT_EQ(tileTitles(card("verifiedItems")), QStringList{"Item A-1"});
    EXPECT_EQ(tileTitles(card("unverifiedItems")), (QStringList{"Item C-1", "Item B-1"}));
    EXPECT_EQ(codeTitles(card("unrecognizedItems")), QStringList{"NOPE-1"});
    EXPECT_EQ(tileTitles(card("unspecifiedItems")), QStringList{"Item D-1"});
    for (const char *name : {"verifiedItems", "unrecognizedItems", "unspecifiedItems"})
        toggle(card(name));
    EXPECT_TRUE(card("unrecognizedItems")->isExpanded());

    // Behind the curtain a detection is ignored.
    emit page->controller()->detected({scanner::DetectedCode{.rawText = QStringLiteral("B-1"), .format = QStringLiteral("QRCode"), .position = {}}});
    // B-1 is still unverified here, so a detection that got through would show up among the
    // verified items.
    settle();
    EXPECT_FALSE(round().verifiedItemIds.contains("B-1"));

    // A code card copies its code.
    card("unrecognizedItems")->findChild<IdCard *>()->findChild<CContextMenu *>()->items().first().onTap();
    settle();
    EXPECT_EQ(clipboard->text, QStringLiteral("NOPE-1"));
    EXPECT_EQ(flashBars().count("Copied to clipboard"), 1);
    advance(3500);
    shoot("verification-details-sheet");
    setTexts(table(AppLocale::cs));
    advance(100);
    shoot("verification-details-sheet-czech");
    setTexts(testsupport::appTexts());

    tap(buttonIn("closeDetails"));
    advance(openMs);
    EXPECT_EQ(sheet(), nullptr);
    // Closing the sheet undoes both effects of opening it: scanning resumes and the curtain lifts.
    EXPECT_TRUE(page->isScanning());
    EXPECT_FALSE(page->findChild<ScannerOverlay *>()->isCurtainShown());
}

// More than 30 items or codes: the card shows 30, and its show-all page all of them.
TEST_F(VerificationPagesTest, ShowAllListsEveryEntryAndOpensTheChosenItems)
{
    QStringList codes, unrecognized;
    // 31 is one more than a card shows, the smallest number that calls for "Show all".
    for (int i = 0; i < 31; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        // The remainder keeps the day between 01 and 28, valid in February: i = 27 gives day 28,
        // and i = 28 starts again at 01.
        addItem("u" + n, "U-" + n, QStringLiteral("2026-02-%1T00:00:00.000Z").arg(i % 28 + 1, 2, 10, QChar('0')));
        codes << "U-" + n;
        unrecognized << "NOPE-" + n;
    }
    storeRound({.all = codes, .unrecognized = unrecognized});
    // The details sheet is opened over a bare widget; it takes its round from the provider and
    // needs no verify page beneath it.
    QWidget *view = mount(new QWidget, 420, 900);
    VerificationDetailsSheetAction(view).show();
    advance(openMs);
    ASSERT_TRUE(waitFor([&] { advance(20); return card("unverifiedItems") != nullptr; }));
    EXPECT_EQ(tileTitles(card("unverifiedItems")).size(), 30);
    EXPECT_EQ(codeTitles(card("unrecognizedItems")).size(), 30);

    // Looks for the card on the top page of the sheet, so the details page must be on top when
    // this is called.
    const auto showAll = [&](const char *name) {
        auto *all = card(name)->findChild<CButton *>("showAll");
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->labelText(), "Show all (31)");
        tap(all);
    };
    // Looked up anew on each call, because the page on top, and with it the list, changes between
    // steps.
    const auto rows = [&] { return onTop<LazyColumn>(); };
    const auto choose = [&](const QList<int> &indexes) {
        // The list builds rows on demand, so a full count is not enough: rows 0 and 1 must exist
        // before they can be tapped.
        ASSERT_TRUE(waitFor([&] { advance(50); return rows() && rows()->count() == 31 && rows()->builtIndexes().size() >= 3; }));
        // Emptied first so that the taps below alone decide the choice. This matters on the second
        // visit, when the page returns after row 0 had been chosen.
        container().notifier(selectionSheetStateProvider(QString::fromLatin1(ItemSelectionConfig::defaultSheetId))).clear();
        settle();
        for (int i : indexes)
            tap(rows()->rowAt(i));
        tap(buttonIn("choose"));
        settle();
    };

    // None chosen: back to the details.
    showAll("unverifiedItems");
    EXPECT_EQ(pageIds().last(), ItemsSelectionSheetPage::pageId);
    choose({});
    EXPECT_EQ(pageIds(), QStringList{VerificationDetailsSheetPage::pageId});
    // One: its edit page, on the same sheet.
    showAll("unverifiedItems");
    choose({0});
    EXPECT_EQ(pageIds().last(), ItemEditSheetPage::pageId);
    // Removes the edit page and uncovers the selection page, which the next choose() works on
    // without another showAll().
    sheet()->popPage();
    settle();
    // Several: their group actions.
    choose({0, 1});
    EXPECT_EQ(pageIds().last(), ItemGroupActionsSheetPage::pageId);
    // Two pages lie above the details now, the group actions and the selection; both must go
    // before the card's button can be found again.
    sheet()->popPage();
    sheet()->popPage();
    settle();

    showAll("unrecognizedItems");
    EXPECT_EQ(pageIds().last(), IdCardListSheetPage::pageId);
    EXPECT_EQ(onTop<LazyColumn>("idCardList")->count(), 31);
}

TEST_F(VerificationPagesTest, ADeletedItemLeavesTheRoundWithOneWarningAndTheSummaryNotesIt)
{
    storeRound({.all = {"C-1", "B-1", "A-1"}});
    VerifyScanningPage *page = openVerifyPage();
    // These two codes are outside the expected list, so their counts must survive the deletion
    // unchanged.
    scan(page, "NOPE-1");
    scan(page, "D-1");
    // Two items of the round go elsewhere; the next scan lets the page notice.
    reg.sql(QStringLiteral("DELETE FROM items WHERE id IN ('b', 'c')"), {});
    scan(page, "A-1");
    ASSERT_TRUE(waitFor([&] { advance(20); return round().allItemIdsToVerify == QStringList{"A-1"}; }));
    ASSERT_TRUE(waitFor([&] { advance(20); return warnings() == 1; }));
    // Leaves time for a second warning to appear, so that the count of 1 means it was given once.
    advance(500);
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(round().wasItemsDeleted);
    // With B-1 and C-1 gone, A-1 is the whole round: 1 verified and 0 unverified, which makes it
    // complete.
    EXPECT_EQ(counters(page), (QStringList{"Verified: 1=1", "Unverified: 0=0", "Unrecognized items: 1=1", "Unspecified items: 1=1"}));
    EXPECT_EQ(button(page, "roundButton")->labelText(), "Complete");
    advance(3500);

    tap(button(page, "roundButton"));
    QWidget *summary = router->currentPage();
    ASSERT_TRUE(waitFor([&] { advance(20); return summary->findChild<QWidget *>("summaryPanel") != nullptr; }));
    // The fourth chip is the note about deleted items; in rounds without deletions the panel has
    // three.
    EXPECT_EQ(chipTexts(summary), (QStringList{"Verified: 1", "Unrecognized items: 1", "Unspecified items: 1",
                                               "Some items were deleted during verification"}));
    toggle(card("verifiedItems", summary));
    toggle(card("unrecognizedItems", summary));
    shoot("verification-summary");
    // The Czech note is wider than the panel: it is cut rather than widening the page.
    setTexts(table(AppLocale::cs));
    advance(100);
    EXPECT_LE(summary->findChild<QWidget *>("summaryPanel")->geometry().right(), summary->width());
    shoot("verification-summary-czech");
}

TEST_F(VerificationPagesTest, FortyVerifiedShowThirtyWhileTheChipCountsForty)
{
    QStringList codes, unrecognized;
    for (int i = 0; i < 40; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        addItem("v" + n, "V-" + n);
        codes << "V-" + n;
        unrecognized << "NOPE-" + n;
    }
    storeRound({.all = codes, .verified = codes, .unrecognized = unrecognized});
    // The page is mounted directly with an empty callback, so no router or verify page takes part.
    auto *summary = mount(new VerificationSummaryPage([] {}, false), 420, 820);
    ASSERT_TRUE(waitFor([&] { advance(20); return summary->findChild<QWidget *>("summaryPanel") != nullptr; }));
    EXPECT_EQ(chipTexts(summary), (QStringList{"Verified: 40", "Unrecognized items: 40", "Unspecified items: 0"}));
    // The chip counts the round's 40 ids while the card stops at 30 tiles. Here the verified card
    // offers no "showAll" button, unlike the unverified card of the details sheet.
    EXPECT_EQ(tileTitles(card("verifiedItems", summary)).size(), 30);
    EXPECT_EQ(card("verifiedItems", summary)->findChild<CButton *>("showAll"), nullptr);

    // The unrecognised codes list all of them in a sheet of their own.
    auto *all = card("unrecognizedItems", summary)->findChild<CButton *>("showAll");
    ASSERT_NE(all, nullptr);
    tap(all);
    advance(openMs);
    // No details sheet was open, so the list is the sheet's only page.
    EXPECT_EQ(pageIds(), QStringList{IdCardListSheetPage::pageId});
    EXPECT_EQ(onTop<LazyColumn>("idCardList")->count(), 40);
}

} // namespace
