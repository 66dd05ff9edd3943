/*
 * Tests the settings page in its window and in its sheet: its groups, rows, backup, links and
 * licences. A test may first store settings; open() then installs the fakes and mounts the page,
 * and the test taps rows by object name and reads back texts, flash bars, stored settings or log
 * records. The backup runs through a file saver that answers when the test tells it to, so the
 * state during a save can be examined. Work that runs asynchronously is waited for with real
 * events, while animations move with advance().
 */
#include "tovrik/presentation/pages/settings/settings_page.h"
#include "tovrik/application/use_cases/export/export_data_to_zip.h"
#include "tovrik/application/use_cases/use_case_logging.h"
#include "tovrik/domain/export/export_data.h"
#include "tovrik/presentation/pages/settings/settings_page_body.h"

#include "../../screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"

#include "tovrik/application/use_cases/export/export_use_case_providers.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/backend/backend_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/pages/settings/app_licenses.h"
#include "tovrik/presentation/pages/settings/settings_links.h"
#include "tovrik/presentation/pages/settings/settings_sheet_page.h"
#include "tovrik/presentation/pages/settings/theme_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/adaptive_navigation.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "replivo/database/sqlite_exception.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include <sqlite3.h>

#include <QPromise>
#include <QRegularExpression>
#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Builds the translations of `language` and waits for them, so the table can be set at once.
tovrik_ui::TextTable textsOf(AppLocale::Value language)
{
    return tovrik_ui::TextTable::of(testsupport::await(AppLocale(language).build()), AppLocale(language).languageCode());
}

// Saves like the platform's dialog, answering only when the test says: a path, none (cancelled)
// or a failed write.
class HeldFileSaver final : public FileSaver {
public:
    // Records the request and returns a future that stays pending until answer() or fail() is
    // called.
    QFuture<std::optional<QString>> saveFile(const QString &name, const QByteArray &bytes, const FileType &type,
                                             const QString &mimeType) override
    {
        // Keeps the first extension alone, or an empty string if the type has none.
        saved.append({name, bytes, type.extensions.value(0), mimeType, type.name});
        // Each save gets a promise of its own and drops the previous one, so a save should be
        // answered before the next begins.
        promise = std::make_unique<QPromise<std::optional<QString>>>();
        // QFuture relies on the started state, so this comes before the future is handed out.
        promise->start();
        return promise->future();
    }
    // Needs a saveFile call before it, since there is no promise until then, and settles that save
    // once. An empty optional stands for a cancelled dialog.
    void answer(std::optional<QString> path)
    {
        promise->addResult(path);
        promise->finish();
    }
    // Ends the pending save with an exception in its future, as a write that failed after the
    // dialog was confirmed.
    void fail()
    {
        promise->setException(std::make_exception_ptr(std::runtime_error("No space left on device")));
        promise->finish();
    }
    // Requests in the order they came, kept over the whole test, so their number tells how many
    // saves were started.
    QList<platformfakes::FakeFileSaver::Saved> saved;
    std::unique_ptr<QPromise<std::optional<QString>>> promise;
};

// Stands in for the export itself: it reads no data and returns a future that has already failed.
class FailingExportService final : public ExportService {
public:
    // Takes any exception, so a test can choose the cause; by default it is a plain encoding error
    // with no special message in the interface.
    explicit FailingExportService(std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("Failed to encode ZIP archive")))
        : m_failure(std::move(failure))
    {
    }
    QFuture<QByteArray> exportToZip(const ExportData &) const override { return foundation::failedFuture<QByteArray>(m_failure); }

private:
    std::exception_ptr m_failure;
};

// Made before the screen fixture and gone after it, so the register outlives the container.
struct WithRegister {
    testsupport::ScreenRegister reg;
};

// Call store() before open() when the page has to start from particular settings. The helpers that
// read the page need open() first, because `page` is null until then.
class SettingsScreenTest : protected WithRegister, public testsupport::ScreenTest {
protected:
    // Stores `settings` as the record the settings start from.
    void store(const LocalSettings &settings)
    {
        testsupport::await(reg.settings.service->updateSettings(settings));
        // Sets the start-up record too, so the settings begin with the same values that were just
        // written.
        reg.settings.startUp = settings;
    }
    // Installs the overrides, then the texts, and mounts the page last, so that it is built with
    // all of them in place. `extra` is added after the standard ones.
    SettingsPage *open(std::vector<foundation::ProviderOverride> extra = {}, int width = 480, int height = 900)
    {
        auto overrides = reg.overrides();
        overrides.push_back(fileSaverProvider.overrideWithValue(saver));
        overrides.push_back(urlLauncherProvider.overrideWithValue(launcher));
        // The link rows take their addresses from this text, so the values expected in the links
        // test must match it.
        overrides.push_back(envFileProvider.overrideWithValue(EnvFile::parse(
            "PRIVACY_POLICY_URL=https://example.org/privacy\nTERMS_OF_SERVICE_URL=https://example.org/terms\nSUPPORT_EMAIL=help@example.org")));
        for (auto &o : extra)
            overrides.push_back(std::move(o));
        overrideProviders(std::move(overrides));
        setTexts(textsOf(AppLocale::en));
        host().setMargins(0);
        page = mount(new SettingsPage(false), width, height);
        return page;
    }
    SettingsPageBody *body() const { return page->body(); }

    // Returns null for a row that is not there, which a test can use to check its absence.
    COptionTile *row(const char *name) { return host().findChild<COptionTile *>(QLatin1String(name)); }
    // Empty when the row ends in something other than text, such as a switch or a loading
    // indicator.
    QString trailingText(const char *name)
    {
        auto *view = qobject_cast<TextSpanView *>(row(name)->trailing());
        return view ? view->plainText() : QString();
    }
    // Reads the opacity of the group's entry animation: 0 before it enters and 1 once it is fully
    // in.
    qreal groupOpacity(int index) const
    {
        return qobject_cast<CEntryWrapper *>(body()->group(index))->entry()->transform().opacity;
    }
    // Searches the whole window, since the bars need not be children of the page.
    QStringList flashBars()
    {
        QStringList shown;
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>())
            shown << bar->contentText();
        return shown;
    }
    void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // Processes real events for up to ten seconds but does not move the fake clock, so it suits
    // stored values and exports and not animations.
    bool waitFor(const std::function<bool()> &condition) { return testsupport::processEventsUntil(condition, 10000); }

    // Shared with the provider override, so the test can answer the very saver that the page uses.
    std::shared_ptr<HeldFileSaver> saver = std::make_shared<HeldFileSaver>();
    std::shared_ptr<platformfakes::FakeUrlLauncher> launcher = std::make_shared<platformfakes::FakeUrlLauncher>();
    SettingsPage *page = nullptr;
};

// Signed out and signed in: the "Local Only" group shows only while signed out, and the privacy
// group enters after 240 ms either way; on Linux it holds only the note.
class SettingsGroupsTest : public SettingsScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsGroupsTest, GroupsFollowTheSignInAndEnterInTurn)
{
    const bool signedIn = GetParam();
    LocalSettings settings;
    if (signedIn)
        settings.session = Session{};
    // Has to come before open(), because the first layout of the groups depends on the stored
    // session.
    store(settings);
    open();
    EXPECT_EQ(body()->group(2)->isVisible(), !signedIn);
    // Just short of the privacy group's 240 ms: group 3 is still clear while group 1 is already
    // coming in. Another 30 ms makes 260, and it has begun.
    advance(230);
    EXPECT_EQ(groupOpacity(3), 0);
    EXPECT_GT(groupOpacity(1), 0);
    advance(30);
    EXPECT_GT(groupOpacity(3), 0);
    EXPECT_EQ(row("crashReportsRow"), nullptr);
    EXPECT_NE(host().findChild<QWidget *>("privacyNote"), nullptr);
    // At 960 ms in all, group 7 has finished its entry too.
    advance(700);
    EXPECT_EQ(groupOpacity(7), 1);

    // Signing out adds the group, signing in removes it.
    settings.session = signedIn ? std::nullopt : std::optional<Session>(Session{});
    testsupport::await(reg.settings.service->updateSettings(settings));
    settle();
    // The expectation is the reverse of the one at the start, as the stored session was flipped
    // while the page stayed open.
    EXPECT_EQ(body()->group(2)->isVisible(), signedIn);
}

// Runs the test twice, signed out and signed in.
INSTANTIATE_TEST_SUITE_P(BySignIn, SettingsGroupsTest, ::testing::Bool());

TEST_F(SettingsScreenTest, TheThemeAndLanguageRowsNameTheStoredChoiceInTheActiveLanguage)
{
    open();
    // `stored` is the locale in the settings and `language` the table the page is shown in. They
    // are separate so that a stored "cs" can be read in English, "Czech", and in Czech. For "de"
    // the row shows the bare code.
    struct Case {
        std::optional<QString> stored;
        AppThemeMode theme;
        AppLocale::Value language;
        QString languageText, themeText;
    };
    // The active language is English until "cs" is stored; the Czech table shows Czech names.
    for (const Case &c : {Case{std::nullopt, AppThemeMode::system, AppLocale::en, "System Default (English)", "System"},
                          Case{QString("cs"), AppThemeMode::dark, AppLocale::en, "Czech", "Dark"},
                          Case{QString("cs"), AppThemeMode::light, AppLocale::cs, QString::fromUtf8("Čeština"), QString::fromUtf8("Světlý")},
                          Case{QString("de"), AppThemeMode::light, AppLocale::en, "de", "Light"}}) {
        SCOPED_TRACE(c.languageText.toStdString());
        // Starts from the current settings, so just the locale and the theme change from case to
        // case.
        LocalSettings settings = reg.settings.current();
        settings.locale = c.stored;
        settings.themeMode = c.theme;
        testsupport::await(reg.settings.service->updateSettings(settings));
        // The test sets the table itself, since storing a locale does not change the host's texts
        // here.
        setTexts(textsOf(c.language));
        settle();
        EXPECT_EQ(trailingText("languageRow"), c.languageText);
        EXPECT_EQ(trailingText("themeRow"), c.themeText);
    }
}

TEST_F(SettingsScreenTest, TheVerifySwitchStoresItsValue)
{
    open();
    auto *verify = qobject_cast<CSwitch *>(row("verifyItemsRow")->trailing());
    ASSERT_NE(verify, nullptr);
    EXPECT_FALSE(verify->value());
    tap(verify);
    // The stored value is checked first and the switch after it, so a switch that moved without
    // saving would fail.
    ASSERT_TRUE(waitFor([&] { return reg.settings.current().localOrganizationDoesVerification == true; }));
    settle();
    EXPECT_TRUE(verify->value());
}

// The backup's outcomes: only a chosen path and a written file count as success.
TEST_F(SettingsScreenTest, TheBackupReportsSuccessOnlyOnceTheFileIsWritten)
{
    // The three ways a save can end; each is turned into an answer of the held saver below.
    enum class Save { written, cancelled, writeFails };
    struct Case {
        const char *name;
        Save save;
        QStringList bars;
    };
    // One page serves all three cases, so each case must leave it idle again for the next.
    open();
    for (const Case &c : {Case{"written", Save::written, {"Data exported successfully"}}, Case{"cancelled", Save::cancelled, {}},
                          Case{"write fails", Save::writeFails, {"Failed to export data"}}}) {
        SCOPED_TRACE(c.name);
        // The saver keeps its requests across cases, so the wait looks for one more than before: 0
        // to 1, then 1 to 2, then 2 to 3.
        const qsizetype before = saver->saved.size();
        tap(row("manualBackupRow"));
        ASSERT_TRUE(waitFor([&] { return saver->saved.size() == before + 1; }));
        // Exporting holds while the save dialog is open.
        EXPECT_TRUE(body()->exporting());
        settle();
        EXPECT_EQ(row("manualBackupRow")->title(), "Exporting data...");
        EXPECT_NE(qobject_cast<CLoadingIndicator *>(row("manualBackupRow")->trailing()), nullptr);
        const auto &saved = saver->saved.last();
        // The name carries a four-digit year and then month, day, hour and minute with two digits
        // each; the time itself is left open.
        EXPECT_TRUE(QRegularExpression("^ordova_backup_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.zip$").match(saved.name).hasMatch()) << saved.name.toStdString();
        EXPECT_EQ(saved.extension, "zip");
        EXPECT_EQ(saved.typeName, "ZIP files");
        EXPECT_EQ(saved.mimeType, "application/zip");
        // ZIP archives begin with the letters PK, so this shows that real archive bytes reached
        // the saver.
        EXPECT_TRUE(saved.bytes.startsWith("PK"));

        if (c.save == Save::written)
            saver->answer(QStringLiteral("/home/ann/ordova_backup.zip"));
        else if (c.save == Save::cancelled)
            saver->answer(std::nullopt);
        else
            saver->fail();
        settle();
        // All three endings must release the row, cancelling and failing included, or no further
        // backup could be started.
        EXPECT_FALSE(body()->exporting());
        EXPECT_EQ(row("manualBackupRow")->title(), "Manual Backup");
        // Compares the full list, so the cancelled case also proves that no bar appears at all.
        EXPECT_EQ(flashBars(), c.bars);
        // Without this wait, the "Data exported successfully" bar of the first case would still be
        // found in the cancelled one, which expects none.
        advance(4000); // the bar has gone
    }
}

// A failed export saves nothing and says so; a damaged register or a full disk is named as what
// stopped it, under the title.
struct FailedExport {
    // Becomes the suffix of the test's name, so it has to be unique among the cases and made of
    // letters and digits.
    const char *name;
    std::exception_ptr failure;
    // The bar's content. For a cause with a message of its own, the general "Failed to export
    // data" moves into the title.
    const char *content;
};
class FailedExportTest : public SettingsScreenTest, public ::testing::WithParamInterface<FailedExport> {};

TEST_P(FailedExportTest, ShowsItsBarAndSavesNothing)
{
    // Made before the page opens and in place until the test ends, so the failure is worded by the
    // application's presenter.
    tovrik_ui::ScopedFailurePresenter presenter{appFailurePresenter(nullptr)};
    const std::exception_ptr failure = GetParam().failure;
    // Replaces the export service alone: the use case and its repositories are the real ones, so
    // the failure takes the same way as in the application. The exception is captured by value
    // because the provider is built later.
    open({exportDataToZipProvider.overrideWith([failure](foundation::Ref &ref) {
        return std::make_shared<const ExportDataToZip>(
            std::make_shared<FailingExportService>(failure),
            ExportDataToZip::Repositories{.organizations = ref.watch(organizationRepositoryProvider),
                                          .items = ref.watch(itemsRepositoryProvider),
                                          .labels = ref.watch(labelsRepositoryProvider),
                                          .changelogs = ref.watch(changelogRepositoryProvider),
                                          .itemLabels = ref.watch(itemsLabelsRepositoryProvider),
                                          .members = ref.watch(memberUserRepositoryProvider)},
            QString(), newUseCaseLogger(ref));
    })});
    tap(row("manualBackupRow"));
    ASSERT_TRUE(waitFor([&] { return !body()->exporting(); }));
    settle();
    // The export failed before there were bytes to save, so the saver was not asked.
    EXPECT_TRUE(saver->saved.isEmpty());
    const QList<CFlashBar *> bars = host().window()->findChildren<CFlashBar *>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->contentText(), GetParam().content);
    // The encoding error has just the general content and skips this check. The other two name
    // their cause in the content and must carry the general text as title.
    if (bars.first()->contentText() != "Failed to export data") {
        EXPECT_EQ(bars.first()->titleText(), "Failed to export data");
    }
}

// A plain runtime error gives the general text, SQLITE_CORRUPT the damaged file and SQLITE_FULL
// the full disk. The last argument names each test after its case, for example
// Causes/FailedExportTest.ShowsItsBarAndSavesNothing/damaged.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedExportTest,
    ::testing::Values(FailedExport{"encoding", std::make_exception_ptr(std::runtime_error("Failed to encode ZIP archive")), "Failed to export data"},
                      FailedExport{"damaged", std::make_exception_ptr(replivo::SqliteException(SQLITE_CORRUPT, "database disk image is malformed")),
                                   "The data file is damaged"},
                      FailedExport{"diskFull", std::make_exception_ptr(replivo::SqliteException(SQLITE_FULL, "database or disk is full")),
                                   "The disk is full"}),
    [](const ::testing::TestParamInfo<FailedExport> &info) { return std::string(info.param.name); });

// A backup that throws stops, shows that it failed and hands the exception to the global handler,
// which logs it.
TEST_F(SettingsScreenTest, AThrowingBackupShowsItsBarAndReachesTheGlobalHandler)
{
    // Throws while the provider is being built, so the use case never exists and no future is
    // returned. The page has to cope with this apart from an export that fails through its future.
    open({exportDataToZipProvider.overrideWith([](foundation::Ref &) -> std::shared_ptr<const ExportDataToZip> {
        throw std::runtime_error("database is closed");
    })});
    tap(row("manualBackupRow"));
    settle();
    // The row is usable again although the exception went on to the handler.
    EXPECT_FALSE(body()->exporting());
    EXPECT_EQ(row("manualBackupRow")->title(), "Manual Backup");
    EXPECT_EQ(flashBars(), QStringList{"Failed to export data"});
    // Takes the newest record, so the handler's entry must be the last thing logged.
    const foundation::LogRecord logged = reg.settings.logger->history().last();
    EXPECT_EQ(logged.level, foundation::LogLevel::error);
    EXPECT_EQ(logged.message, "Manual backup");
    ASSERT_TRUE(logged.error.has_value());
    EXPECT_TRUE(logged.error->text().contains("database is closed")) << logged.error->text().toStdString();
}

TEST_F(SettingsScreenTest, ADoubleTapRunsOneBackup)
{
    open();
    COptionTile *backup = row("manualBackupRow");
    // Two raw clicks with nothing processed between them; tap() would settle after the first and
    // no longer be a double tap.
    QTest::mouseClick(backup, Qt::LeftButton);
    QTest::mouseClick(backup, Qt::LeftButton);
    settle();
    tap(row("manualBackupRow")); // the exporting row takes no tap
    ASSERT_TRUE(waitFor([&] { return !saver->saved.isEmpty(); }));
    settle();
    // This tap falls in the time when the save is pending, after the export itself is done; it
    // must not start another backup either.
    tap(row("manualBackupRow"));
    settle();
    EXPECT_EQ(saver->saved.size(), 1);
    saver->answer(QStringLiteral("/tmp/b.zip"));
    settle();
    // A single bar confirms from the other side that one backup ran to its end.
    EXPECT_EQ(flashBars(), QStringList{"Data exported successfully"});
}

TEST_F(SettingsScreenTest, TheLegalPagesAndTheDeletionMailOpenOnlyWhenThePlatformCan)
{
    // Compares the fully encoded form, where spaces are %20 and line breaks %0A, so the mail's
    // subject and body survive as one address.
    EXPECT_EQ(accountDeletionMail(QStringLiteral("help@example.org")).toString(QUrl::FullyEncoded),
              "mailto:help@example.org?subject=Account%20Deletion%20Request&body=I%20would%20like%20to%20request%20the%20deletion%20of%20my%20"
              "account.%0A%0AEmail%20associated%20with%20account%3A%20%5BPlease%20enter%20your%20email%5D%0A%0AI%20understand%20that%20this%20"
              "action%20will%20permanently%20delete%20all%20my%20data.");
    EXPECT_TRUE(accountDeletionMail(QString()).isEmpty());

    open();
    tap(row("privacyPolicyRow"));
    tap(row("termsOfServiceRow"));
    tap(row("deleteAccountRow"));
    // The launcher records in order of the taps, so each row is tied to its own address.
    EXPECT_EQ(launcher->launched, (QList<QUrl>{QUrl("https://example.org/privacy"), QUrl("https://example.org/terms"),
                                               accountDeletionMail(QStringLiteral("help@example.org"))}));
    launcher->launchable = false;
    // Forgets the three earlier launches, so the empty list below speaks for the last tap alone.
    launcher->launched.clear();
    tap(row("privacyPolicyRow"));
    EXPECT_TRUE(launcher->launched.isEmpty());
}

TEST_F(SettingsScreenTest, TheLicencesListTheShippedLicenceFiles)
{
    const QList<ShippedLicense> licenses = shippedLicenses();
    // Stops here if the number differs, because the first entry is read by index below.
    ASSERT_EQ(licenses.size(), 3);
    for (const ShippedLicense &license : licenses)
        EXPECT_FALSE(license.text.isEmpty()) << license.component.toStdString();
    EXPECT_TRUE(licenses[0].text.contains("SIL OPEN FONT LICENSE"));
}

// The licence page runs no words together: each paragraph of a file is a block of its own, the
// lines that only wrap a sentence join with a space and the other breaks (headings, short lines)
// stay breaks the layout keeps, in both languages.
TEST_F(SettingsScreenTest, TheLicencesKeepTheirLineBreaksAndParagraphs)
{
    open({}, 420, 900);
    showAppLicenses(page);
    advance(1000);
    QString shown;
    for (const ShippedLicense &license : shippedLicenses()) {
        SCOPED_TRACE(license.component.toStdString());
        // Searched from the window, because the licences are not looked for inside the page. The
        // name joins "license_" and the component, so it has to follow the component's exact
        // spelling.
        auto *view = page->window()->findChild<QWidget *>(QStringLiteral("license_") + license.component);
        ASSERT_NE(view, nullptr);
        QList<TextSpanView *> blocks = view->findChildren<TextSpanView *>();
        // Must hold before the first block is taken off the list.
        ASSERT_FALSE(blocks.isEmpty());
        blocks.removeFirst(); // the component's name
        QStringList texts;
        for (const TextSpanView *block : blocks) {
            texts << block->plainText();
            // Wide enough to wrap nothing: one line a kept break.
            EXPECT_EQ(block->block().lineCount(20000), block->plainText().count(QChar::LineSeparator) + 1);
        }
        // simplified() turns each run of white space, line separators included, into one space.
        // This therefore compares the words alone; the kept breaks are checked separately.
        EXPECT_EQ(texts.join(QLatin1Char(' ')).simplified(), license.text.simplified()); // every word, each apart
        // Counts the blank gaps between paragraphs and adds one: three paragraphs have two gaps,
        // so 2 + 1 = 3 blocks.
        EXPECT_EQ(blocks.size(), license.text.count(QRegularExpression(QStringLiteral("\\S\\n\\s*\\n\\s*\\S"))) + 1);
        shown += texts.join(QLatin1Char('\n'));
    }
    const QString br(QChar::LineSeparator);
    // This phrase is expected on one line, joined by spaces, while the two headings below keep the
    // break after them.
    EXPECT_TRUE(shown.contains(QStringLiteral("to stimulate worldwide development of")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PREAMBLE") + br + QStringLiteral("The goals")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PERMISSION & CONDITIONS") + br + QStringLiteral("Permission is hereby granted")));
    shoot(QStringLiteral("licences-page"));
    // Changes the language while the licences stay open, and then takes the second picture.
    setTexts(textsOf(AppLocale::cs));
    advance(300);
    shoot(QStringLiteral("licences-page-czech"));
}

// The sheet host on a desktop window: the header over the same settings; opening it logs its build.
TEST_F(SettingsScreenTest, TheSheetShowsTheSettingsUnderItsHeader)
{
    open({}, 1100, 1900); // tall enough to show every group
    // In a window 1100 wide this opens a sheet and returns it. The builder creates the sheet's
    // page from the colours and the closing callback of the opening.
    PagedModalSheet *sheet = AdaptiveNavigation::navigateTo(
        page,
        [](const SheetOpening &opening, bool canBack) {
            return std::make_unique<SettingsSheetPage>(opening.colorScheme, canBack, opening.close);
        },
        SettingsRoute());
    advance(1000);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->findChild<SettingsPageBody *>(), nullptr);
    EXPECT_NE(sheet->findChild<COptionTile *>("manualBackupRow"), nullptr);
    const auto records = reg.settings.logger->history();
    // The message may stand anywhere in the history, as opening the sheet can log other records
    // around it.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const foundation::LogRecord &r) { return r.message == "Building settings sheet page"; }));
    shoot(QStringLiteral("settings_sheet"));
    setTexts(textsOf(AppLocale::cs));
    shoot(QStringLiteral("settings_sheet_czech"));
}

// Needs no register or settings, as the tile gets everything through its constructor.
class ThemeOptionTileTest : public testsupport::ScreenTest {};

TEST_F(ThemeOptionTileTest, TheSelectedChoiceShowsAPrimaryCheckAndATapChooses)
{
    // Both tiles add to the same counter, so a result of 1 means that one callback ran once.
    int taps = 0;
    auto *dark = mount(new ThemeOptionTile(QStringLiteral("Dark"), QStringLiteral("Dark theme"), IconData{0xE330}, true, [&] { ++taps; }));
    auto *light = mount(new ThemeOptionTile(QStringLiteral("Light"), QStringLiteral("Light theme"), IconData{0xE472}, false, [&] { ++taps; }));
    EXPECT_EQ(dark->check()->color(), QColor::fromRgba(0xFF5155D1));
    EXPECT_TRUE(dark->check()->isVisible());
    EXPECT_FALSE(light->check()->isVisible());
    EXPECT_EQ(dark->square()->fill(), QColor::fromRgba(0xFF8E92FE));
    EXPECT_EQ(light->square()->fill(), AppTheme::of(light).accentGray);
    // Clicks the tile that is not selected, the one whose tap means a new choice.
    QTest::mouseClick(light->tile(), Qt::LeftButton);
    settle();
    EXPECT_EQ(taps, 1);
}

} // namespace
