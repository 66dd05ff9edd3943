/*
 * Checks pages as the shell shows them, in two ways. The ShellPagesTest cases run the whole
 * start-up through StartupHarness and reach the pages through its router; the ShellScreensTest
 * cases mount a single page in a test host with the texts, and where needed the providers, set by
 * the test. Clicks, seeding and language changes take effect through the event loop, so the tests
 * spin it until a condition holds before they look at widgets or providers. Screenshots are saved
 * at the states worth seeing.
 */
#include "startup_harness.h"

#include "support/screen/screen_test.h"

#include "tovrik/application/use_cases/settings/change_locale.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/pages/dashboard/home_dashboard.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/pages/items/item_cards_view.h"
#include "tovrik/presentation/pages/logging/log_record_list.h"
#include "tovrik/presentation/pages/logging/log_viewer.h"
#include "tovrik/presentation/pages/logging/logging_page.h"
#include "tovrik/presentation/components/icon_picker/select_icon_page_body.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"
#include "tovrik/presentation/pages/select_icon/select_icon_page.h"
#include "tovrik/presentation/router/route_pages.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace shelltest;
using namespace tovrik;

namespace {

// Awaits the locale's asynchronous build before taking the texts from buildSync(), then pairs them
// with the language code.
tovrik_ui::TextTable table(AppLocale locale)
{
    testsupport::await(locale.build());
    return tovrik_ui::TextTable::of(locale.buildSync(), locale.languageCode());
}

// The real start-up in a 1280×720 window: a new user sees the onboarding; skipping it stores the
// flag, starts the tour and leaves only the items screen listing the seeded home register.
TEST(ShellPagesTest, ANewUserPassesTheOnboardingToTheSeededItems)
{
    StartupHarness harness;
    // start() has to come before show(), which resizes and shows the root that start-up handed
    // over.
    harness.start();
    harness.show();
    EXPECT_EQ(harness.router()->stackNames(), QStringList{"OnboardingRoute"});
    harness.shoot("first_screen", *tovrik_ui::AppTheme::find(harness.app()), *harness.root());

    // Seeding goes on while the onboarding is showing. Waiting for its last line here makes sure
    // that the register has its items before the test looks for them.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }));
    auto *skip = harness.router()->currentPage()->findChild<QWidget *>("onboardingSkip");
    ASSERT_NE(skip, nullptr);
    QTest::mouseClick(skip, Qt::LeftButton);
    // The click is handled through the event loop. Comparing the whole stack also shows that the
    // onboarding is not left underneath the items.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.router()->stackNames() == QStringList{"ItemsRoute"}; }));
    EXPECT_TRUE(harness.container().read(localSettingsNProvider).hasSeenOnboarding);
    EXPECT_EQ(harness.container().read(featureTourControllerProvider).currentStep, FeatureTourStep::quickCreate);
    // While the tour runs the list shows its demo data; ending it brings the register back.
    const auto shownCards = [&]() -> ItemCardsView * {
        // Several views can carry this name, so the visible one is taken. The result is null while
        // none is visible, and it is looked up anew on each call because the visible view changes
        // as the tour ends and the filter is set.
        for (auto *view : harness.router()->currentPage()->findChildren<ItemCardsView *>("itemCards")) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    };
    // The demo data is recognised by its first item, "Laptop Charger"; the wait for the seeded
    // register below uses the same name to tell that the demo is still showing.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        ItemCardsView *demo = shownCards();
        return demo && !demo->shownItems().isEmpty() && demo->shownItems().first().item.name == QStringLiteral("Laptop Charger");
    }));
    testsupport::await(harness.container().notifier(featureTourControllerProvider).skipTour());
    // Without a filter the dashboard stands in place of the list; "show all" lists the register.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        auto *dashboard = harness.router()->currentPage()->findChild<HomeDashboard *>();
        return dashboard && dashboard->isVisible();
    }));
    harness.container().notifier(itemsFilterProvider).setState(ItemsFilter{.showAll = true});
    // Every seeded item has a code; the located ones come with their location label.
    ItemCardsView *cards = nullptr;
    // Gives 0 while no list is visible, while it is empty and while it still shows the demo data;
    // after that, the number of items with a location. It also leaves the view it looked at in
    // `cards` for the checks that follow.
    const auto located = [&] {
        cards = shownCards();
        const QList<ItemWithLabels> shown = cards ? cards->shownItems() : QList<ItemWithLabels>();
        if (shown.isEmpty() || shown.first().item.name == QStringLiteral("Laptop Charger"))
            return qsizetype(0);
        // For a QList this count is a qsizetype. The early return is written with the same type
        // because a lambda with a deduced return type needs all its returns to agree.
        return std::count_if(shown.begin(), shown.end(), [](const ItemWithLabels &i) { return i.location.has_value(); });
    };
    // Waiting for a count above 0 waits for two things at once: the register replacing the demo,
    // and the location labels being joined to its items.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return located() > 0; }));
    // `cards` cannot be null here: the last call of located() found items in it.
    for (const ItemWithLabels &entry : cards->shownItems())
        EXPECT_FALSE(entry.item.itemId.isEmpty()) << entry.item.name.toStdString();
    // shownItems() is the data; this checks that cards were really made for it.
    EXPECT_GT(cards->cardCount(), 0);
    harness.shoot("items_seeded", *tovrik_ui::AppTheme::find(harness.app()), *harness.root());
}

// The texts of a menu's entries, without their mnemonics and shortcuts.
QStringList entryTexts(const QMenu &menu)
{
    QStringList texts;
    // An action's text can hold a mnemonic mark and, after a tab, its shortcut: "&Undo\tCtrl+Z"
    // becomes "Undo". Separators have no text to compare and are left out.
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    return texts;
}

// Qt's own texts follow the interface's language: a text field's context menu reads Czech while
// Czech is chosen and English again once English is.
TEST(ShellPagesTest, QtsOwnTextsFollowTheInterfacesLanguage)
{
    // Keeps the default locale of the process. The running application changes it with its
    // language, so the last line puts it back for the tests that run afterwards.
    const QLocale before;
    StartupHarness harness;
    harness.storeSettings([](LocalSettings &s) {
        s.hasSeenOnboarding = true;
        s.locale = QStringLiteral("cs");
    });
    harness.start();
    harness.show();
    auto *search = harness.root()->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("vrtačka"));
    // With text selected, Cut, Copy and Delete are enabled in the menu. entryTexts() does not look
    // at that; it matters for the screenshot.
    search->selectAll();

    // The caller owns this menu. Its texts are set when it is made, which is why the English check
    // further down asks the field for a new one.
    std::unique_ptr<QMenu> menu(search->createStandardContextMenu());
    EXPECT_EQ(entryTexts(*menu), (QStringList{"Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"}));
    // popup() returns at once, where exec() would block the test until the menu closed.
    menu->popup(search->mapToGlobal(QPoint(24, search->height())));
    testsupport::drainEvents();
    harness.shoot(QStringLiteral("text-input-menu-czech"), *tovrik_ui::AppTheme::find(harness.app()), *menu);
    menu.reset();

    testsupport::await(harness.container().read(changeLocaleProvider)->call(QStringLiteral("en")));
    // The interface gets a chance to follow the new language before the next menu is made.
    testsupport::drainEvents();
    menu.reset(search->createStandardContextMenu());
    EXPECT_EQ(entryTexts(*menu), (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    QLocale::setDefault(before);
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name and
// ShellPagesTest is used with TEST.
class ShellScreensTest : public testsupport::ScreenTest {};

// SelectIconRoute shows the icon picker, whose tapped icon becomes the one it shows as selected;
// a name the route table lacks gets a plain page naming it.
TEST_F(ShellScreensTest, TheIconRouteShowsThePickerAndAnUnknownRouteAPlainPage)
{
    setTexts(table(AppLocale::en));
    // mount() gives back a plain widget; the cast is null if the route table built some other
    // page, which the next line turns into a failure.
    auto *page = qobject_cast<SelectIconPage *>(mount(buildRoutePage(SelectIconRoute(), true), 420, 720));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->findChild<tovrik_ui::CAppBar *>(), nullptr);
    LabeledIconSelect *animals = page->body()->block(0);
    ASSERT_NE(animals, nullptr);
    // The picker opens with an icon of its first block already highlighted, before any tap.
    EXPECT_TRUE(animals->isHighlighted({0xE74A, tovrik_ui::CIconStyle::regular}));
    animals->cells()[2]->tap();
    settle();
    EXPECT_TRUE(animals->isHighlighted({0xE728, tovrik_ui::CIconStyle::regular}));
    // The tapped cell has to be painted as selected too, not just be recorded as the selection.
    EXPECT_EQ(animals->cells()[2]->fill(), tovrik_ui::lightColorScheme().primary);
    advance(1000); // the blocks and the rail have entered
    shoot("select_icon_route");

    QWidget *unknown = mount(buildRoutePage(AppRoute(QStringLiteral("NoSuchRoute")), false), 420, 300);
    EXPECT_EQ(qobject_cast<SelectIconPage *>(unknown), nullptr);
    EXPECT_NE(unknown->findChild<tovrik_ui::CAppBar *>(), nullptr);
    shoot("unknown_route");
}

TEST_F(ShellScreensTest, TheLogPageShowsTheKeptAndTheLiveRecords)
{
    // These three records are written before the page exists, so the viewer can only have them
    // from the logger's history. Those logged after mounting test the live path.
    auto logger = createLogger();
    logger->info("Sync mode: local-only");
    logger->info("Local settings loaded");
    logger->warning("Printer not found");
    // The page finds its logger through this provider, so the override has to be in place before
    // the page is mounted.
    overrideProviders({loggerProvider.overrideWithValue(logger)});
    setTexts(table(AppLocale::en));
    host().setMargins(0);
    auto *page = mount(new LoggingPage(true), 720, 520);
    LogViewer *viewer = page->viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->shownRecords().size(), logger->history().size());
    EXPECT_EQ(viewer->shownRecords().first().message, "Sync mode: local-only");

    logger->error("Seeding FAILED", foundation::LogError("disk full"));
    settle();
    EXPECT_EQ(viewer->shownRecords().last().message, "Seeding FAILED");
    // Records are listed oldest first, so the last index is the error just logged.
    viewer->list()->toggle(viewer->list()->recordCount() - 1);
    EXPECT_TRUE(viewer->list()->isOpen(viewer->list()->recordCount() - 1));
    shoot("logging_page");

    // Each level entry, tapped, is marked and shows its own level only.
    logger->debug("Cache warmed");
    settle();
    auto *levels = page->findChild<tovrik_ui::CMultiToggleButton *>("logLevels");
    ASSERT_NE(levels, nullptr);
    const auto shownMessages = [&] {
        QStringList messages;
        for (const foundation::LogRecord &record : viewer->shownRecords())
            messages << record.message;
        return messages;
    };
    // Entry 0 shows every level, and 1 to 4 show debug, info, warning and error. Entry 0 comes
    // last to show that filtering lost nothing. Its list is in order of time, not of level: "Cache
    // warmed" is at the end although it is a debug record.
    const struct {
        int entry;
        QStringList messages;
    } levelCases[] = {
        {1, {"Cache warmed"}},
        {2, {"Sync mode: local-only", "Local settings loaded"}},
        {3, {"Printer not found"}},
        {4, {"Seeding FAILED"}},
        {0, {"Sync mode: local-only", "Local settings loaded", "Printer not found", "Seeding FAILED", "Cache warmed"}},
    };
    for (const auto &c : levelCases) {
        levels->tapOption(c.entry);
        EXPECT_EQ(levels->selectedIndex(), c.entry);
        EXPECT_EQ(shownMessages(), c.messages) << c.entry;
    }
    levels->tapOption(3);
    advance(1000); // the indicator springs over to the chosen entry
    shoot("logging_page-warning");
    // The warning level is still chosen, so level and search apply together. The search ignores
    // case: "PRINTER" finds "Printer not found".
    viewer->setSearch("PRINTER");
    EXPECT_EQ(shownMessages(), QStringList{"Printer not found"});
    viewer->setSearch("nothing like it");
    EXPECT_TRUE(viewer->shownRecords().isEmpty());
    viewer->setSearch({});
    // Back to all levels, or the warning filter would hide the 600 debug lines that follow.
    levels->tapOption(0);

    // At most the last 500 records are kept, live ones included.
    for (int i = 0; i < 600; ++i)
        logger->debug(QStringLiteral("line %1").arg(i));
    settle();
    EXPECT_EQ(viewer->shownRecords().size(), LogViewer::maxRecords);
    EXPECT_EQ(viewer->shownRecords().last().message, "line 599");
    EXPECT_EQ(viewer->shownRecords().first().message, "line 100");

    // The page is not mounted again: it has to take the new texts while it is showing.
    setTexts(table(AppLocale::cs));
    settle();
    shoot("logging_page_czech");
}

// Opened through its route in the running application, the page shows start-up's lines.
TEST(ShellPagesTest, TheLogRouteShowsTheStartUpLines)
{
    StartupHarness harness;
    harness.storeSettings([](LocalSettings &s) {
        s.hasSeenOnboarding = true;
        s.locale = QStringLiteral("cs");
    });
    harness.start();
    harness.show({900, 640});
    EXPECT_EQ(harness.router()->stackNames(), QStringList{"ItemsRoute"});
    // The page is opened after start-up has finished, so the lines looked for below come from the
    // logger's history.
    harness.router()->push(LoggingRoute());
    testsupport::drainEvents();
    auto *page = qobject_cast<LoggingPage *>(harness.router()->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->viewer(), nullptr);
    QStringList shown;
    for (const foundation::LogRecord &record : page->viewer()->shownRecords())
        shown << record.message;
    // Checked one by one, since the log holds other lines too and their order is tested elsewhere.
    EXPECT_TRUE(shown.contains("Sync mode: local-only"));
    EXPECT_TRUE(shown.contains("Pre-built saved locale: cs"));
    EXPECT_TRUE(shown.contains("Local settings loaded"));
    // The top bar's title is the table's "logs", and the tree's table is the Czech one.
    EXPECT_EQ(tovrik_ui::AppTheme::find(page)->texts().as<Translations>()->logs(), "Logy");
    harness.shoot("logging_page_route_czech", *tovrik_ui::AppTheme::find(harness.app()), *harness.root());
}

} // namespace
