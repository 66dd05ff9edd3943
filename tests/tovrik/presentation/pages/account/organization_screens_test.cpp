/*
 * Tests the organisation screens (list, page, sheets, creation form and selectors) as mounted
 * widgets over a faked container. Data comes in through OrganizationFakes: tests push organisation
 * lists and upload failures into streams, or write the sync state and active organisation into
 * shared cells and invalidate their providers. Switches go through SwitchRecordingSettings into
 * the fixture's settings store, so a test can check the attempt, the stored id and the rows marked
 * from it. The fakes are a base class listed before the screen fixture, because the container is
 * built from their overrides. After each push or write the event loop must settle before the
 * widgets are checked.
 */
#include "account_screens_fixture.h"

#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/services/sync_state_n.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_watch_use_cases.h"
#include "tovrik/domain/errors/repository_error.h"
#include "tovrik/core/delayer.h"
#include "tovrik/infrastructure/database/powersync/sync_connection_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository_impl.h"
#include "tovrik/presentation/components/layout/desktop_sidebar.h"
#include "tovrik/presentation/components/organizations/organization_selectors.h"
#include "tovrik/presentation/components/selector_button.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_organization_sheet_action.h"
#include "tovrik/presentation/pages/organization/create_organization_page.h"
#include "tovrik/presentation/pages/organization/organization_list.h"
#include "tovrik/presentation/pages/organization/organizations_page.h"
#include "tovrik/presentation/pages/organization/select_organization_sheet_page.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/screen/failure_presenter.h"

#include "foundation/stream_controller.h"

#include <QScrollBar>

using namespace tovrik;
using namespace tovrik_ui;
using accounttest::AccountScreenTest;

namespace {

// The slug is the lower-cased name with every space turned into a hyphen, so "Alpha Primary
// School" gives "alpha-primary-school". Two spaces in a row would give two hyphens. The other
// fields keep their defaults.
Organization organizationNamed(const QString &id, const QString &name)
{
    Organization organization;
    organization.id = id;
    organization.name = name;
    organization.slug = name.toLower().replace(u' ', u'-');
    return organization;
}

// The local settings over the test's store; a switch of organisation is counted and can be made
// to fail.
class SwitchRecordingSettings final : public LocalSettingsRepository {
public:
    explicit SwitchRecordingSettings(LocalSettingsRepositoryPtr inner) : inner(std::move(inner)) {}
    // The attempt is noted before the failure check, so a refused switch still shows up in
    // `switches`. A cleared organisation (nullopt) is noted as an empty string and can't be told
    // apart from an empty id there.
    QFuture<void> setCurrentOrganizationId(const std::optional<QString> &organizationId) override
    {
        switches << organizationId.value_or(QString());
        // The failure comes back inside the future, not as a throw from the call, and the inner
        // store isn't touched. The old organisation therefore stays current after a failed switch.
        if (failSwitch)
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("settings store is read-only")));
        return inner->setCurrentOrganizationId(organizationId);
    }
    QFuture<LocalSettings> get() override { return inner->get(); }
    QFuture<void> set(const LocalSettings &settings) override { return inner->set(settings); }
    // Changes made through update() are forwarded without being counted, even when they alter the
    // current organisation. signIn() relies on this to choose an organisation and leave `switches`
    // empty.
    QFuture<void> update(std::function<LocalSettings(const LocalSettings &)> change) override { return inner->update(change); }
    foundation::Stream<LocalSettings> watch() override { return inner->watch(); }
    foundation::Stream<std::optional<QString>> watchCurrentUserId() override { return inner->watchCurrentUserId(); }
    bool getSyncEnabled() override { return inner->getSyncEnabled(); }
    bool getCrashlyticsEnabled() override { return inner->getCrashlyticsEnabled(); }
    bool getAnalyticsEnabled() override { return inner->getAnalyticsEnabled(); }
    std::optional<QString> getCurrentUserId() override { return inner->getCurrentUserId(); }
    std::optional<QString> getCurrentUserName() override { return inner->getCurrentUserName(); }
    std::optional<QString> getCurrentOrganizationId() override { return inner->getCurrentOrganizationId(); }
    std::optional<bool> getLocalOrganizationDoesVerification() override { return inner->getLocalOrganizationDoesVerification(); }
    bool isLocalOnly() override { return inner->isLocalOnly(); }
    QFuture<void> setSession(const std::optional<Session> &session) override { return inner->setSession(session); }
    QFuture<void> setCurrentUserId(const std::optional<QString> &userId) override { return inner->setCurrentUserId(userId); }
    QFuture<void> setCurrentUserEmail(const std::optional<QString> &email) override { return inner->setCurrentUserEmail(email); }
    QFuture<void> setCurrentUserName(const std::optional<QString> &name) override { return inner->setCurrentUserName(name); }
    // Not counted as a switch either: `switches` holds just the calls to
    // setCurrentOrganizationId().
    QFuture<void> setCurrentOrganizationIdWhenNotSet(const std::optional<QString> &organizationId) override
    {
        return inner->setCurrentOrganizationIdWhenNotSet(organizationId);
    }
    QFuture<void> setSyncEnabled(bool enabled) override { return inner->setSyncEnabled(enabled); }
    QFuture<void> setNeedsMigration(bool needsMigration) override { return inner->setNeedsMigration(needsMigration); }
    QFuture<void> setHasCompletedLocalSetup(bool completed) override { return inner->setHasCompletedLocalSetup(completed); }
    QFuture<void> setThemeMode(AppThemeMode mode) override { return inner->setThemeMode(mode); }
    QFuture<void> setLocale(const std::optional<QString> &languageCode) override { return inner->setLocale(languageCode); }
    QFuture<void> setCrashlyticsEnabled(bool enabled) override { return inner->setCrashlyticsEnabled(enabled); }
    QFuture<void> setLocalOrganizationDoesVerification(bool doesVerification) override
    {
        return inner->setLocalOrganizationDoesVerification(doesVerification);
    }
    QFuture<void> setShowSharedInstanceTypeView(InstancesTypeViewMode mode) override { return inner->setShowSharedInstanceTypeView(mode); }
    QFuture<void> setShowUniqueInstanceTypeView(InstancesTypeViewMode mode) override { return inner->setShowUniqueInstanceTypeView(mode); }
    QFuture<void> reset() override { return inner->reset(); }
    QFuture<void> clearLocalOrganizationSettings() override { return inner->clearLocalOrganizationSettings(); }
    LocalSettingsRepositoryPtr inner;
    QStringList switches;
    bool failSwitch = false;
};

// Waits that pass at once.
class PassingDelayer final : public Delayer {
public:
    // The fake clock moves on by the requested time before the ready future is returned. Code that
    // measures a timeout on clock() thus sees the time pass although no real time does; a delay of
    // 500 ms moves the clock by 500 ms.
    QFuture<void> delay(std::chrono::milliseconds duration) override
    {
        m_clock.advanceMilliseconds(duration.count());
        return QtFuture::makeReadyFuture();
    }
    const foundation::Clock &clock() const override { return m_clock; }

private:
    foundation::FakeClock m_clock{foundation::DateTime::fromUtcParts(2026, 3, 14, 9)};
};

// A sync state and an active organisation the test sets (read on each build; invalidate to
// rebuild).
using SyncStateValueOf = foundation::AsyncValue<SyncState>;
using ActiveValueOf = foundation::AsyncValue<std::optional<Organization>>;
// Shares its cell with the test instead of owning a value. Writing to the cell alone changes
// nothing on screen; the provider has to be invalidated so that build() runs again and copies the
// new value.
class FixedSyncState final : public SyncStateN {
public:
    explicit FixedSyncState(std::shared_ptr<SyncStateValueOf> value) : m_value(std::move(value)) {}
    SyncStateValueOf build(foundation::Ref &) override { return *m_value; }

private:
    std::shared_ptr<SyncStateValueOf> m_value;
};
class FixedActiveOrganization final : public ActiveOrganizationNotifier {
public:
    explicit FixedActiveOrganization(std::shared_ptr<ActiveValueOf> value) : m_value(std::move(value)) {}
    ActiveValueOf build(foundation::Ref &) override { return *m_value; }

private:
    std::shared_ptr<ActiveValueOf> m_value;
};

// What the organisation screens read, held before the container is made.
struct OrganizationFakes {
    // Called while the fixture's base classes are still being constructed, when settingsRepository
    // is null. The lambdas that capture `this` read the members when their provider is first
    // built, so the switch provider must not be read before the fixture's constructor has set the
    // repository.
    std::vector<foundation::ProviderOverride> organizationOverrides()
    {
        // The two notifier overrides copy the shared pointer, not the value. A test must therefore
        // assign through it (`*syncState = ...`); pointing syncState at a new object would leave
        // the notifiers reading the old one.
        return {
            watchOrganizationsCallProvider.overrideWith([this](foundation::Ref &) { return organizations.stream(); }),
            switchOrganizationProvider.overrideWith(
                [this](foundation::Ref &) { return std::make_shared<const SwitchOrganization>(settingsRepository); }),
            delayerProvider.overrideWithValue(std::static_pointer_cast<Delayer>(std::make_shared<PassingDelayer>())),
            syncStateNProvider.overrideWith([value = syncState] { return std::make_unique<FixedSyncState>(value); }),
            activeOrganizationProvider.overrideWith([value = activeOrganization] { return std::make_unique<FixedActiveOrganization>(value); }),
            uploadFailuresProvider.overrideWith([this](foundation::Ref &) { return uploadFailures.stream(); }),
        };
    }

    // Has no list until a test adds one, which is what lets a test see the loading state first.
    foundation::StreamController<QList<Organization>> organizations{{}, true};
    foundation::ValueSubject<UploadFailures> uploadFailures{UploadFailures{}};
    // Filled in by the fixture's constructor, since it wraps a store that exists once the screen
    // fixture has been built. Among the overrides, the switch use case is the one that gets it.
    std::shared_ptr<SwitchRecordingSettings> settingsRepository;
    // Starts as local only, with no active organisation beside it. Tests that need another state
    // replace both through showState().
    std::shared_ptr<SyncStateValueOf> syncState = std::make_shared<SyncStateValueOf>(SyncStateValueOf::data(SyncStateLocalOnly{}));
    std::shared_ptr<ActiveValueOf> activeOrganization = std::make_shared<ActiveValueOf>(ActiveValueOf::data(std::nullopt));
};

// The order of the bases matters. OrganizationFakes is constructed first, so
// organizationOverrides() can use its streams and cells as the argument of the second base, and it
// is destroyed last, so they outlive the container that listens to them.
class OrganizationScreenTest : protected OrganizationFakes, public AccountScreenTest {
protected:
    OrganizationScreenTest() : AccountScreenTest(organizationOverrides())
    {
        // The recorder wraps the real repository over the registered settings service, so what it
        // lets through can be read back with reg.settings.current().
        settingsRepository = std::make_shared<SwitchRecordingSettings>(
            std::make_shared<LocalSettingsRepositoryImpl>(reg.settings.service, reg.settings.logger));
        // Every test starts signed in with org-a current, which is why the first row carries the
        // mark by default.
        signIn(QStringLiteral("org-a"));
    }
    // Synchronising as a signed-in user with `currentId` chosen.
    void signIn(const QString &currentId)
    {
        // All three fields go in with one change, so no settings are stored with synchronising on
        // but no user. Using update() also keeps this set-up out of `switches`.
        testsupport::await(settingsRepository->update([currentId](LocalSettings s) {
            s.isSyncEnabled = true;
            s.currentUserId = QStringLiteral("u1");
            s.currentOrganizationId = currentId;
            return s;
        }));
        settle();
    }
    void setSyncEnabled(bool enabled)
    {
        testsupport::await(settingsRepository->setSyncEnabled(enabled));
        settle();
    }
    // Replaces the whole list the widgets show. Without an argument it gives org-a then org-b, so
    // index 0 is the current row after the default sign-in and index 1 is the one to switch to.
    // Pass {} for the empty panels.
    void showOrganizations(QList<Organization> list = {organizationNamed("org-a", "Alpha Primary School"),
                                                       organizationNamed("org-b", "Bravo Household")})
    {
        organizations.add(list);
        settle();
    }
    // The messages logged so far, oldest run of the test included. The history isn't cleared
    // between steps, so compare sizes to prove that a step logged nothing.
    QStringList logLines() const
    {
        QStringList lines;
        for (const foundation::LogRecord &record : reg.settings.logger->history())
            lines << record.messageText();
        return lines;
    }
    // Each row of a list as "id" with "*" for a current one.
    template <typename Tile>
    QStringList marked(QWidget *list, const char *name, const char *currentProperty = nullptr)
    {
        QStringList shown;
        for (Tile *tile : list->findChildren<Tile *>(QLatin1String(name))) {
            // Without a property name, a row counts as current when it has a subtitle, which is
            // how the selection list marks it. The page's cards are checked through their own
            // "current" property instead. With org-a current both ways give "org-a*" and "org-b".
            const bool current = currentProperty ? tile->property(currentProperty).toBool() : !tile->options().subtitle.isUnset();
            shown << tile->property("organizationId").toString() + (current ? "*" : "");
        }
        return shown;
    }
    // Opens the sheet from an empty anchor of the given width and lets 400 ms pass before looking
    // it up. The result is null if no sheet came up, so callers assert on it first. No list has to
    // be present yet; tests usually push it afterwards.
    PagedModalSheet *openSelection(int width)
    {
        auto *anchor = mount(new QWidget, width, 800);
        // Counted through its own cell: a sheet still open ends while the fixture is torn down.
        SelectOrganizationSheetAction(anchor).show().then([closed = m_selectionsClosed] { ++*closed; });
        settle();
        advance(400);
        return host().findChild<PagedModalSheet *>();
    }
    // Not a plain query: it moves time on by 600 ms so that a closing animation can run. The empty
    // check comes first because the pointer may no longer be valid once the last sheet has been
    // removed.
    bool sheetGone(PagedModalSheet *sheet)
    {
        advance(600);
        return host().findChildren<PagedModalSheet *>().isEmpty() || sheet->isClosing();
    }
    int selectionsClosed() const { return *m_selectionsClosed; }

private:
    // Shared with the callback in openSelection(), which can run after this member has been
    // destroyed. A plain int captured through `this` would then be written to too late.
    std::shared_ptr<int> m_selectionsClosed = std::make_shared<int>(0);
};

TEST_F(OrganizationScreenTest, TheListMarksOnlyTheCurrentOrganization)
{
    int selected = 0;
    auto *list = mount(new OrganizationList([&] { ++selected; }), 420);
    // Checked before any list is pushed; once showOrganizations() has run this state is over.
    EXPECT_TRUE(list->findChild<QWidget *>("organizationsLoading"));
    showOrganizations();
    EXPECT_EQ(marked<COptionTile>(list, "organizationRow"), (QStringList{"org-a*", "org-b"}));
    advance(800);
    shoot("select-organization-list");

    // An id naming no row marks nothing.
    signIn(QStringLiteral("org-gone"));
    EXPECT_EQ(marked<COptionTile>(list, "organizationRow"), (QStringList{"org-a", "org-b"}));
    // The current organisation changed from outside the list, so its callback must stay silent. It
    // reports picks, not changes in the settings.
    EXPECT_EQ(selected, 0);
}

TEST_F(OrganizationScreenTest, EmptyAndFailingListsShowTheirPanels)
{
    auto *list = mount(new OrganizationList({}), 420);
    // An empty list is data, not an error or a wait, so it has its own panel.
    showOrganizations({});
    EXPECT_TRUE(list->findChild<QWidget *>("emptyOrganizations"));
    shoot("organizations-empty-list");
    // The earlier list stays mounted beside the page. Both read the same stream, so one addError()
    // below reaches the two of them and their texts can be compared.
    auto *body = mount(new OrganizationsPageBody([](const QString &) {}, [] {}), 420);
    // The list keeps the general message; the page shows the failure's own text, or "Unknown
    // error" for a failure of no known kind.
    const struct {
        std::exception_ptr failure;
        QString onThePage;
    } cases[] = {
        {std::make_exception_ptr(std::runtime_error("no such table: organization")), "Error: Unknown error"},
        {tovrik_ui::FailurePresenter::wrap(RepositoryErrorPtr(std::make_shared<OrganizationNotFoundError>())),
         "Error: Organization Not Found: Requested organization doesn't exist in database"},
    };
    // The second failure follows the first without a list in between, so this also checks that a
    // new error replaces the text of the old one.
    for (const auto &c : cases) {
        organizations.addError(c.failure);
        settle();
        ASSERT_TRUE(list->findChild<TextSpanView *>("organizationsError"));
        EXPECT_EQ(list->findChild<TextSpanView *>("organizationsError")->plainText(), "Error loading data");
        ASSERT_TRUE(body->findChild<TextSpanView *>("organizationsError"));
        EXPECT_EQ(body->findChild<TextSpanView *>("organizationsError")->plainText(), c.onThePage);
    }
}

// The organisation sheets fill with the sheet's own background, which follows a theme switch.
TEST_F(OrganizationScreenTest, TheOrganisationSheetsTakeTheSheetsOwnBackground)
{
    const CustomColorScheme &light = lightColorScheme();
    // The pages are built directly, with no sheet open. An unset background leaves the colour to
    // the sheet; a colour copied out of `light` would be fixed when the page is built and show up
    // here as a value.
    const std::pair<const char *, PagedSheetPage> pages[] = {
        {"organizations", OrganizationsSheetPage(light, false, [] {}).build(container())},
        {"create organization", CreateOrganizationSheetPage(light, false, [] {}).build(container())},
        {"select organization", SelectOrganizationSheetPage(light, false, [] {}).build(container())},
    };
    for (const auto &[name, page] : pages)
        EXPECT_EQ(page.backgroundColor, std::nullopt) << name;
}

TEST_F(OrganizationScreenTest, TappingTheCurrentRowWritesNothingAndSelectsAtOnce)
{
    int selected = 0;
    auto *list = mount(new OrganizationList([&] { ++selected; }), 420);
    showOrganizations();
    // Taken after the set-up has logged its own lines, so the comparison below covers the tap
    // alone.
    const int linesBefore = int(logLines().size());
    tap(list->findChildren<COptionTile *>("organizationRow").at(0));
    // Checked without waiting for a future: with nothing to write, the pick is reported at once.
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(settingsRepository->switches.isEmpty());
    EXPECT_EQ(logLines().size(), linesBefore);
}

TEST_F(OrganizationScreenTest, AnotherRowSwitchesThenSelects)
{
    int selected = 0;
    auto *list = mount(new OrganizationList([&] { ++selected; }), 420);
    showOrganizations();
    // Calls select() directly instead of tapping, so that control returns here before the event
    // loop runs. That makes it possible to see that the callback hasn't fired yet.
    list->select(organizationNamed("org-b", "Bravo Household"));
    EXPECT_EQ(selected, 0) << "only once the switch has completed";
    testsupport::processEventsUntil([&] { return selected > 0; }, 2000);
    EXPECT_EQ(selected, 1);
    // One entry, so the pick led to a single write.
    EXPECT_EQ(settingsRepository->switches, QStringList{"org-b"});
    EXPECT_EQ(reg.settings.current().currentOrganizationId, QStringLiteral("org-b"));
    EXPECT_TRUE(logLines().contains("Switching to organization: Bravo Household"));
    EXPECT_TRUE(logLines().contains("Switched to organization: Bravo Household"));
    // The callback fires when the switch completes, but the mark follows the settings. The rows
    // need another turn of the event loop before they show it.
    settle();
    EXPECT_EQ(marked<COptionTile>(list, "organizationRow"), (QStringList{"org-a", "org-b*"}));
}

TEST_F(OrganizationScreenTest, AFailedSwitchIsLoggedAndShownAndKeepsTheSheet)
{
    // Must be set before the tap, as the flag is read at the moment of the switch.
    settingsRepository->failSwitch = true;
    PagedModalSheet *sheet = openSelection(1280);
    ASSERT_TRUE(sheet);
    showOrganizations();
    auto *list = sheet->currentPageView()->findChild<OrganizationList *>();
    ASSERT_TRUE(list);
    tap(list->findChildren<COptionTile *>("organizationRow").at(1));
    // A failed switch never calls the selection callback, so the list's own switching flag is what
    // the test waits on. It also proves that the flag is cleared after a failure and the rows can
    // be used again.
    testsupport::processEventsUntil([&] { return !list->isSwitching(); }, 2000);
    settle();
    EXPECT_TRUE(logLines().contains("Failed to switch organization"));
    ASSERT_EQ(flashBars().size(), 1);
    // The failing fake returns before it reaches the store, so org-a is still current and a second
    // try starts from the same state.
    EXPECT_EQ(reg.settings.current().currentOrganizationId, QStringLiteral("org-a"));
    EXPECT_FALSE(sheetGone(sheet));
    // The future from show() is still pending, which confirms from the caller's side that the
    // sheet hasn't ended.
    EXPECT_EQ(selectionsClosed(), 0);
}

TEST_F(OrganizationScreenTest, ThePickClosesTheSelectionSheet)
{
    PagedModalSheet *sheet = openSelection(420);
    ASSERT_TRUE(sheet);
    showOrganizations();
    advance(800);
    shots("select-organization");
    tap(sheet->currentPageView()->findChildren<COptionTile *>("organizationRow").at(1));
    // The attempt is recorded when the write starts, so this wait doesn't cover the closing.
    // sheetGone() then gives the sheet the time to finish.
    testsupport::processEventsUntil([&] { return !settingsRepository->switches.isEmpty(); }, 2000);
    EXPECT_TRUE(sheetGone(sheet));
    EXPECT_EQ(selectionsClosed(), 1);
    EXPECT_TRUE(logLines().contains("Opening organization selection sheet"));
    EXPECT_TRUE(logLines().contains("Closed organization selection sheet"));
}

TEST_F(OrganizationScreenTest, OfflineTheSheetLeadsToSignInAfterClosing)
{
    setSyncEnabled(false);
    // Gives the router a known single route, so the stack compared at the end shows exactly what
    // the sign-in button added.
    router->replaceAll({ItemsRoute()});
    PagedModalSheet *sheet = openSelection(420);
    ASSERT_TRUE(sheet);
    QWidget *page = sheet->currentPageView();
    EXPECT_TRUE(page->findChild<QWidget *>("offlineModeContent"));
    // The offline content takes the place of the rows; it isn't shown above them.
    EXPECT_TRUE(page->findChildren<COptionTile *>("organizationRow").isEmpty());
    shots("select-organization-offline");
    // The content follows the flag while the sheet is open.
    setSyncEnabled(true);
    // The page view is asked for again instead of using `page`, so the check applies to what the
    // sheet shows now.
    EXPECT_FALSE(sheet->currentPageView()->findChild<QWidget *>("offlineModeContent"));
    setSyncEnabled(false);

    // Looked up after the flag has gone off again, since the offline content was removed in
    // between and an earlier pointer might be stale.
    auto *login = sheet->currentPageView()->findChild<CButton *>("offlineLoginButton");
    ASSERT_TRUE(login);
    tap(login);
    // The second tap lands while the sheet is already on its way out. It must not add another
    // route: the stack below holds one LoginRoute and the sheet has ended once.
    tap(login);
    EXPECT_TRUE(sheetGone(sheet));
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "LoginRoute"}));
    EXPECT_EQ(selectionsClosed(), 1);
}

TEST_F(OrganizationScreenTest, ThePageListsCardsAndOpensDetailAndCreation)
{
    QStringList opened;
    auto *body = mount(new OrganizationsPageBody([&](const QString &id) { opened << "detail " + id; }, [&] { opened << "create"; }), 420);
    showOrganizations();
    EXPECT_EQ(marked<COptionTile>(body, "organizationCard", "current"), (QStringList{"org-a*", "org-b"}));
    EXPECT_EQ(body->findChildren<QWidget *>("activeChip").size(), 1);
    // Index 1 belongs to org-b, which isn't current. Its detail button must pass that row's id and
    // must not switch to it; the order in `opened` shows that neither button set off the other's
    // callback.
    tap(body->findChildren<QWidget *>("organizationDetailButton").at(1));
    tap(body->findChild<CButton *>("createOrganizationButton"));
    EXPECT_EQ(opened, (QStringList{"detail org-b", "create"}));

    // A tap on a card switches and the page stays.
    tap(body->findChildren<COptionTile *>("organizationCard").at(1));
    // The page has no callback for a finished switch, so the stored id is what the test waits for.
    // The cards are compared after one more settle.
    testsupport::processEventsUntil([&] { return reg.settings.current().currentOrganizationId == QStringLiteral("org-b"); }, 2000);
    settle();
    EXPECT_EQ(marked<COptionTile>(body, "organizationCard", "current"), (QStringList{"org-a", "org-b*"}));

    showOrganizations({});
    EXPECT_TRUE(body->findChild<QWidget *>("noOrganizations"));
    EXPECT_TRUE(body->findChild<CButton *>("acceptInvitationButton"));
}

TEST_F(OrganizationScreenTest, PageAndSheetScreenshots)
{
    router->replaceAll({ItemsRoute()});
    // The page on its own comes first and the sheet second; both show the same organisations
    // through the shared stream.
    mount(new OrganizationsPage(true), 420, 800);
    showOrganizations();
    advance(800);
    shots("organizations-page");
    showOrganizations({});
    advance(800);
    shoot("organizations-empty");

    auto *anchor = mount(new QWidget, 1280, 900);
    openOrganizations(anchor);
    settle();
    // The last list pushed was the empty one, so the sheet needs a filled one before it is
    // captured.
    showOrganizations();
    advance(800);
    PagedModalSheet *sheet = host().findChild<PagedModalSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(logLines().contains("Building organizations sheet page"));
    shoot("organizations-sheet");
    tap(sheet->currentPageView()->findChild<CButton *>("createOrganizationButton"));
    advance(400);
    // Creation is pushed as a second page on the same sheet, so the list page stays beneath it.
    EXPECT_EQ(sheet->pageCount(), 2);
    EXPECT_TRUE(sheet->currentPageView()->findChild<CreateOrganizationForm *>());
    EXPECT_TRUE(logLines().contains("Pushing create organization sheet page"));
}

class CreateOrganizationTest : public OrganizationScreenTest {
protected:
    CreateOrganizationForm *mountForm()
    {
        return mount(new CreateOrganizationForm([this] { ++successes; }, false), 420);
    }
    // Counts the form's success callback. It has to stay at 0 after a failed set-up and reach 1
    // once it is completed.
    int successes = 0;
};

TEST_F(CreateOrganizationTest, NamesAreCheckedTrimmedBeforeAnythingIsSent)
{
    auto *form = mountForm();
    // The length is measured after trimming: "  abc  " has seven characters but counts as three.
    // Blanks alone trim to nothing and get the "required" message, the same as an empty field.
    const QList<QPair<QString, QString>> cases{{"  abc  ", "Organization name must be at least 8 characters"},
                                               {"    ", "Organization name is required"},
                                               {"", "Organization name is required"}};
    for (const auto &[name, message] : cases) {
        type(form->nameInput(), name);
        press(form->button());
        EXPECT_EQ(form->errorLine()->text(), message) << name.toStdString();
    }
    // Checked after all three presses, so none of the rejected names reached the server.
    EXPECT_TRUE(api->requests().isEmpty());
    shots("create-organization-error");
}

TEST_F(CreateOrganizationTest, EightTrimmedCharactersAreSentAndAnnounced)
{
    auto *form = mountForm();
    // Exactly at the limit: "Alpha HQ" has eight characters once the two blanks on either side are
    // gone. The request below carries the trimmed name and the slug made from it, "alpha-hq".
    type(form->nameInput(), QStringLiteral("  Alpha HQ  "));
    form->selectUsageType(UsageType::empty);
    form->setVerifyItems(true);
    // Keeps the request open so the form can be observed while it is loading. Without it the
    // answer could arrive before the label is read.
    api->hold = true;
    pressOnly(form->button());
    settle();
    EXPECT_EQ(form->button()->labelText(), "Loading...");
    // A second press during loading must be ignored, or two organisations would be created. The
    // request list compared next still has one entry.
    pressOnly(form->button());
    settle();
    EXPECT_EQ(api->requests(), QStringList{"createOrganization(Alpha HQ,alpha-hq,verify)"});
    release();
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(flashBars().size(), 1);
    EXPECT_EQ(api->requests().size(), 1) << "the empty template waits for nothing and seeds nothing";
}

TEST_F(CreateOrganizationTest, AFailedSetUpIsFinishedByTheNextPressNotRepeated)
{
    auto *form = mountForm();
    shots("create-organization");
    type(form->nameInput(), QStringLiteral("Greenfield Primary"));
    // The home template waits for the organisation's row, which never arrives here.
    press(form->button());
    // Creation itself succeeds and the set-up after it fails, so the wait is for the end of
    // loading and not for a success.
    testsupport::processEventsUntil([&] { return !form->isLoading(); }, 5000);
    settle();
    EXPECT_EQ(successes, 0);
    // The form keeps the organisation that already exists on the server. This is what turns the
    // next press into a completion instead of a second creation.
    ASSERT_TRUE(form->pendingOrganization());
    EXPECT_EQ(form->pendingOrganization()->id, QStringLiteral("org-created"));
    EXPECT_TRUE(form->errorLine()->text().contains(": ")) << form->errorLine()->text().toStdString();
    EXPECT_EQ(form->nameInput()->text(), "Greenfield Primary");

    // What changed between the presses reaches the organisation created by the first.
    type(form->nameInput(), QStringLiteral("  Greenfield Secondary "));
    form->setVerifyItems(true);
    // The empty template doesn't wait for the organisation's row, so this time the set-up can
    // finish.
    form->selectUsageType(UsageType::empty);
    press(form->button());
    testsupport::processEventsUntil([&] { return !form->isLoading(); }, 5000);
    settle();
    // The count covers both presses. A second createOrganization here would mean the first
    // organisation had been left behind as a duplicate.
    EXPECT_EQ(api->requests().filter("createOrganization").size(), 1);
    // The changed name arrives trimmed and the verification choice with it, addressed to the id
    // from the first press.
    EXPECT_EQ(api->requests().filter("updateOrganization"), QStringList{"updateOrganization(org-created,Greenfield Secondary,true)"});
    EXPECT_EQ(successes, 1);
    ASSERT_FALSE(flashBars().isEmpty());
    EXPECT_EQ(flashBars().last()->contentText(), "Greenfield Secondary");
    // Cleared after success, so a later press wouldn't update this organisation by mistake.
    EXPECT_FALSE(form->pendingOrganization());
}

// In a sheet the button and its note stand below the scrolled form: in a short window they show
// without scrolling, and the button still runs the form.
TEST_F(CreateOrganizationTest, TheSheetKeepsTheButtonInViewBelowTheScrolledForm)
{
    // The window is kept low on purpose: the form is meant to need scrolling, which is when a
    // button inside it would slip out of view.
    auto *anchor = mount(new QWidget, 1280, 640);
    openCreateOrganization(anchor);
    advance(800);
    PagedModalSheet *sheet = host().findChild<PagedModalSheet *>();
    ASSERT_TRUE(sheet);
    auto *form = sheet->currentPageView()->findChild<CreateOrganizationForm *>();
    ASSERT_TRUE(form);
    CButton *button = form->button();
    ASSERT_TRUE(button && button->isVisible());
    // The button has been moved out of the form's widget tree, yet form->button() still returns it
    // and the form still handles its press.
    EXPECT_FALSE(form->isAncestorOf(button));
    // The visible part equals the whole button, so no edge is clipped by the window or the scroll
    // area.
    EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect());
    // The sheet has already taken the actions, and they can be taken once; a further call gets
    // null.
    EXPECT_EQ(form->takeActions(), nullptr);
    shots("create-organization-sheet");
    // Scrolled to its end, the last setting clears the bar.
    QWidget *page = sheet->currentPageView();
    auto *scroll = page->findChild<SegmentScrollView *>("sheetContent");
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    const QWidget *bar = page->findChild<QWidget *>("createOrganizationActionBar");
    ASSERT_TRUE(bar);
    // Both points are mapped into the page's coordinates, because the switch sits inside the
    // scrolled content and the bar outside it. As y grows downwards, the switch's bottom edge must
    // not lie below the bar's top edge.
    EXPECT_LE(form->verifySwitch()->mapTo(page, form->verifySwitch()->rect().bottomLeft()).y(), bar->mapTo(page, QPoint(0, 0)).y());

    // Three characters are too few, so the error proves that the press on the detached button went
    // through the form's own check.
    type(form->nameInput(), QStringLiteral("abc"));
    press(button);
    EXPECT_EQ(form->errorLine()->text(), "Organization name must be at least 8 characters");
}

class SelectorTest : public OrganizationScreenTest {
protected:
    // Both cells are written before either provider is invalidated, so a rebuild can't pair the
    // new sync state with the old organisation.
    void showState(SyncStateValueOf sync, ActiveValueOf active)
    {
        *syncState = std::move(sync);
        *activeOrganization = std::move(active);
        container().invalidate(syncStateNProvider);
        container().invalidate(activeOrganizationProvider);
        settle();
    }
    // What the widgets show: the sidebar's button title (or "spinner"), the top bar's text.
    QString shown(QWidget *sidebar, QWidget *topBar)
    {
        const auto spinner = [](QWidget *selector) {
            auto *found = selector->findChild<QWidget *>("selectorSpinner");
            // The width is part of the text because the top bar has two waiting states: 20 while
            // the sync state loads and 48 while the organisation does.
            return found ? QStringLiteral("spinner %1").arg(found->sizeHint().width()) : QString();
        };
        QString side = spinner(sidebar);
        if (auto *button = sidebar->findChild<SelectorButton *>())
            side = button->title();
        QString top = spinner(topBar);
        if (auto *button = topBar->findChild<CSmallOutlinedButton *>())
            top = button->accessibleName();
        if (auto *name = topBar->findChild<TextSpanView *>("selectorOrganizationName"))
            top = name->plainText();
        if (auto *failure = topBar->findChild<TextSpanView *>("selectorFailure"))
            top = failure->plainText();
        return side + " | " + top;
    }

    struct Selectors {
        SidebarOrganizationSelector *sidebar;
        SidebarOrganizationSelector *collapsed;
        OrganizationSelector *topBar;
    };

    // The sidebar's selector open and collapsed, and the top bar's, one under another.
    Selectors mountSelectors()
    {
        auto *box = mount(new QWidget, 420, 300);
        auto *column = new QVBoxLayout(box);
        Selectors selectors{new SidebarOrganizationSelector(false), new SidebarOrganizationSelector(true), new OrganizationSelector};
        column->addWidget(selectors.sidebar);
        column->addWidget(selectors.collapsed);
        column->addWidget(selectors.topBar, 0, Qt::AlignLeft);
        return selectors;
    }
};

TEST_F(SelectorTest, TheSelectorsFollowTheSyncStateAndTheActiveOrganization)
{
    const auto [sidebar, collapsed, topBar] = mountSelectors();
    settle();
    const auto alpha = ActiveValueOf::data(organizationNamed("org-a", "Alpha Primary School"));
    const auto failure = std::make_exception_ptr(std::runtime_error("disk I/O error"));
    // The sync state is decided first. Local only, expired and migrating hide the organisation
    // even though alpha is available, while a sync error still shows its name. Once synced, the
    // active organisation decides: a name, none, an error or a spinner. The two selectors word
    // some cases differently, such as "Session Expired" against "Log In".
    const struct {
        SyncStateValueOf sync;
        ActiveValueOf active;
        QString expected;
    } cases[] = {
        {SyncStateValueOf::data(SyncStateLocalOnly{}), alpha, "Local Only | Local Only"},
        {SyncStateValueOf::data(SyncStateSessionExpired{"u1", std::nullopt}), alpha, "Session Expired | Log In"},
        {SyncStateValueOf::data(SyncStateMigrating{"org-a", "u1"}), alpha, "Migrating Local Data | Migrating Local Data"},
        {SyncStateValueOf::data(SyncStateSyncError{"u1", "offline", true}), alpha, "Alpha Primary School | Alpha Primary School"},
        {SyncStateValueOf::data(SyncStateSynced{"u1", {}}), ActiveValueOf::data(std::nullopt), "No Organization | No Organization"},
        {SyncStateValueOf::data(SyncStateSynced{"u1", {}}), ActiveValueOf::error(failure), "Error | Unknown error"},
        {SyncStateValueOf::data(SyncStateSynced{"u1", {}}), ActiveValueOf::loading(), "spinner 20 | spinner 48"},
        {SyncStateValueOf::loading(), alpha, "spinner 20 | spinner 20"},
        {SyncStateValueOf::error(failure), alpha, "Error | Error"},
    };
    for (const auto &c : cases) {
        showState(c.sync, c.active);
        EXPECT_EQ(shown(sidebar, topBar), c.expected);
    }
    // Ends the table's last case, an error, with a normal state, so the collapsed button and the
    // screenshots are taken with a name showing.
    showState(SyncStateValueOf::data(SyncStateSynced{"u1", {}}), alpha);
    ASSERT_TRUE(collapsed->findChild<SelectorButton *>());
    EXPECT_TRUE(collapsed->findChild<SelectorButton *>()->isCollapsed());
    // Collapsing must also work on a selector that was built open, not just through the
    // constructor.
    sidebar->setCollapsed(true);
    EXPECT_TRUE(sidebar->findChild<SelectorButton *>()->isCollapsed());
    sidebar->setCollapsed(false);
    settle();
    shots("organization-selectors");
}

TEST_F(SelectorTest, UploadsThatKeepFailingAreShownUntilOneGoesThrough)
{
    const auto [sidebar, collapsed, topBar] = mountSelectors();
    showState(SyncStateValueOf::data(SyncStateSynced{"u1", {}}), ActiveValueOf::data(organizationNamed("org-a", "Alpha Primary School")));
    // Looked up on each call, as the selector may replace its children when the state changes and
    // a kept pointer could dangle.
    const auto button = [&] { return sidebar->findChild<SelectorButton *>(); };
    const auto failing = [&] { return topBar->findChild<QWidget *>("selectorUploadsFailing"); };

    // One failure isn't enough for a warning. The next one, with a count of 2, is where it
    // appears.
    uploadFailures.add({1, "HTTP 400"});
    settle();
    EXPECT_FALSE(button()->isWarning());
    uploadFailures.add({2, "HTTP 400"});
    settle();
    ASSERT_TRUE(button()->isWarning());
    // The warning takes over the subtitle and leaves the title alone, so the user still sees which
    // organisation is current.
    EXPECT_EQ(button()->title(), "Alpha Primary School");
    EXPECT_EQ(button()->subtitle(), "Changes are not being sent (HTTP 400). Trying again.");
    EXPECT_TRUE(collapsed->findChild<SelectorButton *>()->isWarning());
    ASSERT_TRUE(failing());
    // The top bar has no room for a subtitle in this check; the row's accessible name carries both
    // the organisation and the warning, joined by a full stop.
    EXPECT_EQ(topBar->findChild<QWidget *>("selectorOrganizationRow")->accessibleName(),
              "Alpha Primary School. Changes are not being sent (HTTP 400). Trying again.");
    shots("organization-selectors-uploads-failing");

    // A count of 0 is what clears the warning, and the usual subtitle comes back with it.
    uploadFailures.add({0, ""});
    settle();
    EXPECT_FALSE(button()->isWarning());
    EXPECT_EQ(button()->subtitle(), "Organization");
    EXPECT_FALSE(failing());
}

TEST_F(SelectorTest, TheTopBarSelectorIsAsWideAsTheWindowAllows)
{
    auto *selector = mount(new OrganizationSelector, 299, 100);
    settle();
    EXPECT_EQ(selector->maximumWidth(), 64);
    // Resizes the window and not the selector, which shows that the limit is worked out again
    // while the widget lives: 64 at a width of 299, 192 at 600.
    host().resize(600, host().height());
    settle();
    EXPECT_EQ(selector->maximumWidth(), 192);
}

TEST_F(SelectorTest, TapsLeadToSignInOrTheOrganizationChoice)
{
    // Needed besides the default local-only state: the selectors follow the sync state, while the
    // sheet's offline content follows this flag.
    setSyncEnabled(false);
    router->replaceAll({ItemsRoute()});
    auto *box = mount(new QWidget, 420, 300);
    auto *column = new QVBoxLayout(box);
    auto *sidebar = new SidebarOrganizationSelector(false);
    auto *topBar = new OrganizationSelector;
    column->addWidget(sidebar);
    column->addWidget(topBar);
    settle();
    // Local only: the sidebar offers sign-in, the top bar the organisation sheet.
    tap(sidebar->findChild<SelectorButton *>());
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "LoginRoute"}));
    // Removes the LoginRoute again, so the last check can tell whether a tap while migrating added
    // one.
    router->replaceAll({ItemsRoute()});
    tap(topBar->findChild<CSmallOutlinedButton *>());
    advance(400);
    ASSERT_TRUE(host().findChild<PagedModalSheet *>());
    EXPECT_TRUE(host().findChild<PagedModalSheet *>()->currentPageView()->findChild<QWidget *>("offlineModeContent"));
    // The sheet has to be gone before the migrating part, which expects that no open sheet is left
    // after its taps.
    host().findChild<PagedModalSheet *>()->dismiss();
    advance(600);

    // Migrating: nothing happens.
    showState(SyncStateValueOf::data(SyncStateMigrating{"org-a", "u1"}), ActiveValueOf::data(std::nullopt));
    tap(topBar->findChild<CSmallOutlinedButton *>());
    tap(sidebar->findChild<SelectorButton *>());
    advance(400);
    EXPECT_TRUE(host().findChildren<PagedModalSheet *>().isEmpty() || host().findChild<PagedModalSheet *>()->isClosing());
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
}

TEST_F(SelectorTest, TheWarningOpensTheOrganizationChoice)
{
    auto *warning = mount(new NoOrganizationWarning, 420, 640);
    advance(400);
    shots("no-organization-warning");
    tap(warning->findChild<CButton *>("selectOrganizationButton"));
    advance(400);
    ASSERT_TRUE(host().findChild<PagedModalSheet *>());
    // The same log line as from the sheet action, so the warning's button goes through that action
    // too.
    EXPECT_TRUE(logLines().contains("Opening organization selection sheet"));
}

} // namespace
