#include "navigation_fixture.h"

#include "tovrik/presentation/components/buttons/animated_floating_action_button.h"
#include "tovrik/presentation/app/refused_changes_bar.h"
#include "tovrik/presentation/app/sign_out_progress.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik/presentation/components/layout/desktop_sidebar.h"
#include "tovrik/presentation/components/navigation/bottom_navigation.h"
#include "tovrik/presentation/dialogs/sheets/actions/show_extra_navigation_options_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/extra_navigation_section.h"
#include "tovrik/presentation/dialogs/sheets/pages/history/organization_history_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/navigation/extra_navigation_options_sheet_page.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/components/navigation/c_nav_item.h"
#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QtMath>

#include <algorithm>

using namespace navigationtest;
using namespace tovrik;
using tovrik_ui::CNavItem;

namespace {

// The visible widgets of type W below `root`, top to bottom.
template <typename W>
QList<W *> fromTop(QWidget *root)
{
    QList<W *> found;
    for (W *w : root->findChildren<W *>()) {
        if (w->isVisibleTo(root))
            found.append(w);
    }
    std::sort(found.begin(), found.end(), [root](W *a, W *b) { return a->mapTo(root, QPoint()).y() < b->mapTo(root, QPoint()).y(); });
    return found;
}

QStringList namesOf(const QList<CNavItem *> &items)
{
    QStringList names;
    for (CNavItem *item : items)
        names.append(item->objectName());
    return names;
}

QList<tovrik_ui::CFlashBar *> flashBars(QWidget *w)
{
    return w->window()->findChildren<tovrik_ui::CFlashBar *>();
}

struct EntriesCase {
    const char *name;
    Account account;
    Verification verification;
    bool withEmail;
    QStringList sidebar;
    QStringList others;
};

const QStringList alwaysOthers{"Editing locations, types and tags", "Multi-item editing", "Organization history", "Bulk Insert",
                               "Documentation"};

const EntriesCase entriesCases[] = {
    {"localOnly", Account::localOnly, Verification::verified, false,
     {"items", "settings", "editLabels", "printing", "more", "login"}, alwaysOthers + QStringList{"Log In"}},
    {"signedInWithoutOrganization", Account::signedInWithoutOrganization, Verification::verified, true,
     {"items", "settings", "organizations", "logout"}, alwaysOthers + QStringList{"Organizations", "Log Out"}},
    {"withOrganizationVerified", Account::signedInWithOrganization, Verification::verified, true,
     {"items", "settings", "editLabels", "printing", "more", "organizations", "logout"},
     alwaysOthers + QStringList{"Organizations", "Current organization", "Log Out"}},
    {"withOrganizationLoading", Account::signedInWithOrganization, Verification::loading, true,
     {"items", "settings", "editLabels", "printing", "more", "organizations", "logout"},
     alwaysOthers + QStringList{"Organizations", "Current organization", "Log Out"}},
    {"withOrganizationUnverified", Account::signedInWithOrganization, Verification::unverified, true,
     {"items", "settings", "editLabels", "printing", "more", "organizations", "logout"},
     alwaysOthers + QStringList{"Organizations", "Current organization", "Verify Your Email", "Log Out"}},
    {"unverifiedWithoutStoredEmail", Account::signedInWithOrganization, Verification::unverified, false,
     {"items", "settings", "editLabels", "printing", "more", "organizations", "logout"},
     alwaysOthers + QStringList{"Organizations", "Current organization", "Log Out"}},
};

class EntriesByState : public NavigationTest, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(EntriesByState, SidebarAndNavigationOptionsOfferTheDestinationsOfTheAccount)
{
    const EntriesCase &c = GetParam();
    start(c.account, c.verification, c.withEmail);

    auto *sidebar = mount(new DesktopSidebar(false), 1024, 720);
    EXPECT_EQ(namesOf(fromTop<CNavItem>(sidebar)), c.sidebar);
    for (CNavItem *item : fromTop<CNavItem>(sidebar))
        EXPECT_EQ(item->isSelected(), item->objectName() == "items") << item->objectName().toStdString();

    host().resize(420, host().height());
    auto *opener = new QWidget;
    mount(opener, 420, 900);
    ShowExtraNavigationOptionsSheetAction(opener).show();
    advance(600);
    auto *sheet = opener->window()->findChild<tovrik_ui::PagedModalSheet *>();
    ASSERT_NE(sheet, nullptr);
    QStringList main, others;
    for (auto *tile : sheet->findChild<ExtraNavigationSection *>("mainSection")->findChildren<tovrik_ui::COptionTile *>())
        main.append(tile->title());
    for (auto *tile : sheet->findChild<ExtraNavigationSection *>("othersSection")->findChildren<tovrik_ui::COptionTile *>())
        others.append(tile->title());
    EXPECT_EQ(main, (QStringList{"Items", "Scanning", "Printing", "Settings"}));
    EXPECT_EQ(others, c.others);
    if (c.account == Account::signedInWithOrganization && c.verification == Verification::unverified && c.withEmail)
        shoot("navigation_options");
}

INSTANTIATE_TEST_SUITE_P(States, EntriesByState, ::testing::ValuesIn(entriesCases),
                         [](const ::testing::TestParamInfo<EntriesCase> &info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheSidebarNarrowsOver250MsAndItsMoreEntryOpensThreeActions)
{
    start(Account::localOnly);
    auto *sidebar = mount(new DesktopSidebar(false), 1024, 720);
    EXPECT_EQ(sidebar->width(), 260);

    sidebar->setCollapsed(true);
    advance(125);
    EXPECT_GT(sidebar->width(), 72);
    EXPECT_LT(sidebar->width(), 260);
    advance(130);
    EXPECT_EQ(sidebar->width(), 72);
    for (CNavItem *item : fromTop<CNavItem>(sidebar))
        EXPECT_TRUE(item->isCollapsed());

    // Without animation (the first layout of a window) the sidebar and its entries take the new
    // look at once: the first frame shows no cross-fade from the look the sidebar was made with.
    sidebar->setCollapsed(false, false);
    EXPECT_EQ(sidebar->width(), 260);
    for (CNavItem *item : fromTop<CNavItem>(sidebar)) {
        EXPECT_FALSE(item->isCollapsed());
        // The one label longer than the sidebar's width takes two lines.
        if (item->objectName() == "editLabels")
            EXPECT_GT(item->sizeHint().height(), 12 + 24 + 12 + 4);
        else
            EXPECT_EQ(item->sizeHint().height(), 12 + 24 + 12 + 4);
    }
    sidebar->setCollapsed(true, false);
    EXPECT_EQ(sidebar->width(), 72);
    for (CNavItem *item : fromTop<CNavItem>(sidebar))
        EXPECT_EQ(item->sizeHint().height(), 8 + 36 + 8 + 4);

    auto *more = sidebar->findChild<tovrik_ui::CContextMenu *>("moreMenu");
    ASSERT_NE(more, nullptr);
    more->tap();
    advance(200);
    EXPECT_TRUE(more->isOpen());
    QStringList actions;
    for (const tovrik_ui::CContextMenuItem &item : more->items())
        actions.append(item.title.resolve(host().theme().texts()));
    EXPECT_EQ(actions, (QStringList{"Multi-item editing", "Organization history", "Bulk Insert"}));
    EXPECT_EQ(sidebar->window()->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);

    // Tapping "Items" does nothing either.
    more->close();
    sidebar->findChild<CNavItem *>("items")->tap();
    advance(300);
    EXPECT_EQ(sidebar->window()->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);
}

// In the expanded sidebar of a 1280 window every entry shows its whole label: "Editing locations,
// types and tags" wraps onto a second line and its entry grows to hold it, in both languages.
TEST_F(NavigationTest, TheExpandedSidebarShowsEveryLabelWhole)
{
    start(Account::localOnly);
    auto *sidebar = mount(new DesktopSidebar(false), 260, 720);
    host().resize(1280, 720);
    advance(300);
    for (const bool czech : {false, true}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        if (czech) {
            setTexts(tovrik_ui::TextTable::of(testsupport::await(AppLocale(AppLocale::cs).build()), AppLocale(AppLocale::cs).languageCode()));
            advance(300);
        }
        for (CNavItem *item : fromTop<CNavItem>(sidebar)) {
            const qreal labelWidth = item->width() - 12 - 24 - 12 - 12;
            const tovrik_ui::TextBlock label(item->labelText(), item->isSelected() ? tovrik_ui::lightColorScheme().textStyles.bold14Primary()
                                                                                   : tovrik_ui::lightColorScheme().textStyles.regular14Secondary());
            const int lines = label.lineCount(labelWidth);
            EXPECT_LE(lines, 2) << item->labelText().toStdString();
            EXPECT_GE(item->height() - 12 - 12 - 4, qCeil(label.heightForWidth(labelWidth))) << item->labelText().toStdString();
        }
        // The English label is the one longer than the sidebar's width.
        if (!czech) {
            EXPECT_EQ(tovrik_ui::TextBlock(sidebar->findChild<CNavItem *>("editLabels")->labelText(),
                                       tovrik_ui::lightColorScheme().textStyles.regular14Secondary())
                      .lineCount(sidebar->findChild<CNavItem *>("editLabels")->width() - 60),
                  2);
        }
        shoot(czech ? "sidebar-1280-czech" : "sidebar-1280");
    }
}

// "Organization history" of the sidebar's "More" (wide windows) and of the navigation options
// (narrow ones) opens the organisation history; the options sheet closes first.
TEST_F(NavigationTest, BothMoreMenusOpenTheOrganisationHistory)
{
    start(Account::localOnly);
    const auto sheets = [this] { return host().window()->findChildren<tovrik_ui::PagedModalSheet *>(); };
    const auto topPage = [&] { return sheets().isEmpty() ? QString() : sheets().last()->pageIds().last().value_or(QString()); };

    auto *sidebar = mount(new DesktopSidebar(false), 1280, 800);
    auto *more = sidebar->findChild<tovrik_ui::CContextMenu *>("moreMenu");
    ASSERT_NE(more, nullptr);
    more->open();
    advance(200);
    more->close();
    ASSERT_EQ(more->items().at(1).title.resolve(host().theme().texts()), "Organization history");
    more->items().at(1).onTap();
    advance(600);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(topPage(), OrganizationHistorySheetPage::pageId);
    sheets().first()->dismiss();
    advance(600);
    ASSERT_TRUE(sheets().isEmpty());

    host().resize(420, host().height());
    auto *opener = mount(new QWidget, 420, 900);
    ShowExtraNavigationOptionsSheetAction(opener).show();
    advance(600);
    tovrik_ui::COptionTile *history = nullptr;
    for (auto *tile : sheets().first()->findChildren<tovrik_ui::COptionTile *>())
        if (tile->title() == "Organization history")
            history = tile;
    ASSERT_NE(history, nullptr);
    history->tap();
    advance(ExtraNavigationOptionsSheetPage::historyAfterCloseMs + 600);
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(topPage(), OrganizationHistorySheetPage::pageId);
}

TEST_F(NavigationTest, PrintingWithoutAnOrganizationIsDimmedAndOnlyWarns)
{
    start(Account::signedInWithoutOrganization);
    auto *bar = mount(new BottomNavigation, 420, 0);
    auto *printing = bar->findChild<tovrik_ui::CBottomNavbarItem *>("printing");
    ASSERT_NE(printing, nullptr);
    EXPECT_TRUE(printing->isDisabled());
    EXPECT_TRUE(bar->findChild<tovrik_ui::CBottomNavbarItem *>("items")->isSelected());
    EXPECT_FALSE(printing->isSelected());

    printing->tap();
    advance(400);
    ASSERT_EQ(flashBars(bar).size(), 1);
    EXPECT_EQ(flashBars(bar).first()->titleText(), "Organization required");
    EXPECT_EQ(flashBars(bar).first()->contentText(), "Please select an organization first");
    EXPECT_EQ(bar->window()->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);
}

TEST_F(NavigationTest, TheBottomBarTakesNoSpaceOnDesktopWidths)
{
    start(Account::localOnly);
    auto *bar = mount(new BottomNavigation, 768, 0);
    EXPECT_EQ(bar->findChild<tovrik_ui::CBottomNavbarItem *>(), nullptr);
    EXPECT_EQ(bar->sizeHint().height(), 0);
}

TEST_F(NavigationTest, TheCreateButtonPopsInAt150MsAndTellsTapFromLongPress)
{
    start(Account::localOnly);
    int taps = 0, longPresses = 0;
    auto *box = new QWidget;
    auto *button = new AnimatedFloatingActionButton([&] { ++taps; }, [&] { ++longPresses; }, box);
    mount(box, 200, 200);
    advance(149);
    EXPECT_EQ(button->popScale(), 0);
    advance(1);
    advance(100);
    EXPECT_GT(button->popScale(), 0.5);
    advance(150);
    EXPECT_DOUBLE_EQ(button->popScale(), 1.0);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(taps, 1);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 50));
    advance(AnimatedFloatingActionButton::longPressMs + 10);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(taps, 1);
}

class FailedLogout : public NavigationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedLogout, ShowsItsErrorAndStaysSignedIn)
{
    const bool fromSheet = GetParam();
    start(Account::signedInWithOrganization);
    auth->signOutError = std::make_shared<AuthNetworkError>();
    QWidget *view = nullptr;
    if (fromSheet) {
        view = mount(new QWidget, 420, 900);
        ShowExtraNavigationOptionsSheetAction(view).show();
        advance(600);
        auto *sheet = view->window()->findChild<tovrik_ui::PagedModalSheet *>();
        ASSERT_NE(sheet, nullptr);
        for (auto *tile : sheet->findChildren<tovrik_ui::COptionTile *>()) {
            if (tile->title() == "Log Out")
                tile->tap();
        }
    } else {
        view = mount(new DesktopSidebar(false), 1024, 720);
        view->findChild<CNavItem *>("logout")->tap();
    }
    testsupport::processEventsUntil([&] { return !flashBars(view).isEmpty(); });
    advance(600);
    EXPECT_EQ(auth->signOuts, 1);
    ASSERT_EQ(flashBars(view).size(), 1);
    const QString title = flashBars(view).first()->titleText();
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(settings->current().session.has_value());
    QStringList lines;
    for (const auto &record : settings->logger->history())
        lines.append(record.message);
    EXPECT_TRUE(lines.contains("Logout failed: " + title)) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains("Logout completed successfully"));
    if (fromSheet) {
        EXPECT_EQ(view->window()->findChild<tovrik_ui::PagedModalSheet *>(), nullptr);
    }
}

// The question sign-out asks over `view`'s window, if it is open.
tovrik_ui::CDialogPresentation *questionOver(QWidget *view)
{
    return view->window()->findChild<tovrik_ui::CDialogPresentation *>();
}

// Every text of the open question, joined by "|".
QString questionTexts(QWidget *view)
{
    QStringList texts;
    for (auto *text : questionOver(view)->findChildren<tovrik_ui::TextSpanView *>())
        texts << text->plainText();
    return texts.join(u'|');
}

// Clicks the question's button of that name ("confirm", "cancel"); false when there is none.
bool pressInQuestion(QWidget *view, const char *name)
{
    QWidget *target = questionOver(view) ? questionOver(view)->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    return true;
}

TEST_F(NavigationTest, UnsentChangesAreNamedAndStayingKeepsTheUserSignedIn)
{
    start(Account::signedInWithOrganization);
    authManager->pending = 3;
    QWidget *view = mount(new DesktopSidebar(false), 1024, 720);
    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    advance(600);
    shoot(QStringLiteral("logout_unsent_changes"));
    EXPECT_EQ(authManager->uploadAttempts, 1);
    ASSERT_TRUE(pressInQuestion(view, "cancel"));
    advance(600);
    EXPECT_EQ(questionOver(view), nullptr);
    EXPECT_EQ(auth->signOuts, 0);
    EXPECT_EQ(authManager->logouts, 0);

    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    advance(600);
    ASSERT_TRUE(pressInQuestion(view, "confirm"));
    advance(600);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return authManager->logouts == 1; }));
    EXPECT_EQ(auth->signOuts, 1);

    // Nothing left to lose: no question.
    authManager->pending = 0;
    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return authManager->logouts == 2; }));
    EXPECT_EQ(questionOver(view), nullptr);
}

// The server refused a change on sign-out's way out: it stops before anything is cleared, says
// what was undone and asks as for unsent changes.
TEST_F(NavigationTest, ARefusalMetBySignOutIsToldBeforeAnythingIsCleared)
{
    start(Account::signedInWithOrganization);
    authManager->refused = {tovrik::RefusedChanges{{{"items", "projector", "Projector", "Projector REFUSED"}}, "Not allowed"}};
    authManager->pending = 2;
    QWidget *view = mount(new DesktopSidebar(false), 1024, 720);
    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    advance(600);
    shoot(QStringLiteral("logout_refused_changes"));
    const QString shown = questionTexts(view);
    EXPECT_TRUE(shown.contains("Changes not saved")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The server refused 1 change (Projector (rename to “Projector REFUSED” refused)). It was undone on this device. "
                               "2 changes could not be sent and will be lost if you log out now."))
        << shown.toStdString();
    EXPECT_EQ(authManager->logouts, 0);

    ASSERT_TRUE(pressInQuestion(view, "cancel"));
    advance(600);
    EXPECT_EQ(questionOver(view), nullptr);
    EXPECT_EQ(auth->signOuts, 0);
    EXPECT_EQ(authManager->logouts, 0);
}

// A refusal told just before "Log Out" may be unread while its bar still shows: sign-out stops
// and asks about it as about its own. Once the bar has gone, it holds nothing up.
TEST_F(NavigationTest, ARefusalWhoseBarStillShowsStopsSignOutAndIsAsked)
{
    start(Account::signedInWithOrganization);
    QWidget *view = mount(new DesktopSidebar(false), 1024, 720);
    const RefusedChanges refusal{{{"items", "projector", "Projector", {}}}, "Not allowed"};
    showRefusedChanges(view, refusal);
    advance(500);
    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    advance(600);
    shoot(QStringLiteral("logout_refusal_still_showing"));
    const TranslationsPtr english = testsupport::await(AppLocale(AppLocale::en).build());
    EXPECT_TRUE(questionTexts(view).contains(refusedChangesText(*english, {refusal}))) << questionTexts(view).toStdString();
    EXPECT_EQ(authManager->uploadAttempts, 1);
    EXPECT_EQ(authManager->logouts, 0);
    ASSERT_TRUE(pressInQuestion(view, "cancel"));
    advance(600);
    EXPECT_EQ(auth->signOuts, 0);

    advance(10000);
    ASSERT_TRUE(flashBars(view).isEmpty());
    view->findChild<CNavItem *>("logout")->tap();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return authManager->logouts == 1; }));
    EXPECT_EQ(questionOver(view), nullptr);
}

// The layer sign-out shows over `view`'s window while it waits, if any.
SignOutProgress *progressOver(QWidget *view)
{
    for (auto *progress : view->window()->findChildren<SignOutProgress *>())
        if (progress->isVisible())
            return progress;
    return nullptr;
}

// "Log Out" pressed three times while the changes are still going up: one pass that shows what
// it waits for, one question, and nothing of it left once signed out.
TEST_F(NavigationTest, SignOutPressedAgainWhileItWaitsStartsNothingMore)
{
    start(Account::signedInWithOrganization);
    authManager->pending = 2;
    authManager->holdUploads = true;
    QWidget *view = mount(new DesktopSidebar(false), 1024, 720);
    for (int press = 0; press < 3; ++press) {
        view->findChild<CNavItem *>("logout")->tap();
        advance(200);
    }
    EXPECT_EQ(authManager->uploadAttempts, 1);
    SignOutProgress *progress = progressOver(view);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->waitingText(), "Sending your unsent changes to the server first (at most 15 seconds).");
    ASSERT_TRUE(progress->stayButton()->isVisible());
    shoot(QStringLiteral("sign-out-in-progress"));
    setTexts(tovrik_ui::TextTable::of(testsupport::await(AppLocale(AppLocale::cs).build()), QStringLiteral("cs")));
    shoot(QStringLiteral("sign-out-in-progress-czech"));
    setTexts(testsupport::appTexts());

    authManager->letGo();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    advance(600);
    EXPECT_EQ(view->window()->findChildren<tovrik_ui::CDialogPresentation *>().size(), 1);
    EXPECT_EQ(progressOver(view), nullptr);
    ASSERT_TRUE(pressInQuestion(view, "confirm"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return authManager->logouts == 1; }));
    advance(600);
    EXPECT_EQ(auth->signOuts, 1);
    EXPECT_TRUE(view->window()->findChildren<tovrik_ui::CDialogPresentation *>().isEmpty());
    EXPECT_EQ(progressOver(view), nullptr);
    EXPECT_EQ(authManager->uploadAttempts, 1);
}

// "Stay signed in" while the changes go up ends the pass: no question comes when they answer, and
// the next press starts a new one.
TEST_F(NavigationTest, StayingSignedInWhileSignOutWaitsEndsItWithoutAQuestion)
{
    start(Account::signedInWithOrganization);
    authManager->pending = 2;
    authManager->holdUploads = true;
    QWidget *view = mount(new DesktopSidebar(false), 1024, 720);
    view->findChild<CNavItem *>("logout")->tap();
    advance(200);
    ASSERT_NE(progressOver(view), nullptr);
    QWidget *stay = progressOver(view)->stayButton();
    QTest::mouseClick(stay, Qt::LeftButton, {}, stay->rect().center());
    advance(600);
    EXPECT_EQ(progressOver(view), nullptr);
    authManager->letGo();
    advance(600);
    EXPECT_EQ(questionOver(view), nullptr);
    EXPECT_EQ(auth->signOuts, 0);
    EXPECT_EQ(authManager->logouts, 0);

    view->findChild<CNavItem *>("logout")->tap();
    advance(200);
    EXPECT_EQ(authManager->uploadAttempts, 2);
    EXPECT_NE(progressOver(view), nullptr);
    authManager->letGo();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return questionOver(view) != nullptr; }));
    ASSERT_TRUE(pressInQuestion(view, "cancel"));
    advance(600);
    EXPECT_EQ(questionOver(view), nullptr);
    EXPECT_EQ(auth->signOuts, 0);
}

INSTANTIATE_TEST_SUITE_P(FromSidebarAndSheet, FailedLogout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "sheet" : "sidebar"; });

} // namespace
