/*
 * Puts the bulk insert screens over a real database in a temporary directory and lets a test act
 * as the user: click, pick, drag, drop and read back what is shown. SetUp opens and fills the
 * database and collects the provider overrides; show() applies them and mounts the screen, so it
 * comes before any gesture. The gesture helpers settle the screen before they return, while work
 * on the database's threads has to be waited for with finish().
 */
#pragma once

#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include "support/event_loop.h"
#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/shell/fixed_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace bulkinsert {

using namespace tovrik;

// Czech goes through the asynchronous build() first, and that is waited for, so the synchronous
// build below finds it done. Other locales go straight to buildSync().
inline tovrik_ui::TextTable textsOf(AppLocale locale)
{
    if (locale == AppLocale::cs)
        testsupport::await(locale.build());
    return tovrik_ui::TextTable::of(locale.buildSync(), locale.languageCode());
}

// The wizard over a real local register (labels Home > Kitchen, Tools, Red), with the platform's
// file dialog, drops and saving faked.
class BulkInsertTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        // Needs the logger made just above, and has to be open before the first sql() call.
        database = testsupport::await(initPowerSyncAt(directory.filePath("t.db"), false, logger));
        const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                              "VALUES (?, ?, 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')";
        // An empty QVariant is bound as NULL, which leaves the label without a parent; Kitchen
        // names "home" and so sits below it.
        sql(label, {"home", "location", "Home", QVariant()});
        sql(label, {"kitchen", "location", "Kitchen", "home"});
        sql(label, {"tools", "type", "Tools", QVariant()});
        sql(label, {"red", "tag", "Red", QVariant()});
        // Only collected here: show() applies the list, so a test can still add to it. The casts
        // hand the providers the interface type, while the fixture keeps the fakes' own type for
        // scripting them.
        overrides = {
            loggerProvider.overrideWithValue(logger),
            powerSyncInstanceProvider.overrideWithValue(database),
            // The signed-in user of the local register, held in memory.
            shelltest::fixedSettings(LocalSettings{}.copyWith({.currentUserId = QString("user-1"), .currentUserName = QString("Ann")})),
            filePickerProvider.overrideWithValue(std::static_pointer_cast<FilePicker>(picker)),
            fileDropsProvider.overrideWithValue(std::static_pointer_cast<FileDrops>(drops)),
            fileSaverProvider.overrideWithValue(std::static_pointer_cast<FileSaver>(saver)),
        };
    }

    // Mounts `screen` over the register, `more` overrides added, in English.
    template <typename W>
    W *show(W *screen, int width = 420, int height = 900, std::vector<foundation::ProviderOverride> more = {})
    {
        // Works on a copy, so the additions of one call do not stay in the fixture's list.
        std::vector<foundation::ProviderOverride> all = overrides;
        all.insert(all.end(), more.begin(), more.end());
        // Overrides and texts are set before the mount, so that the screen is built with them from
        // the start.
        overrideProviders(all);
        setTexts(textsOf(AppLocale::en));
        host().setMargins(0);
        W *shown = mount(screen, width, height);
        advance(800);
        return shown;
    }

    void sql(const QString &statement, const QVariantList &values = {}) { testsupport::await(database->execute(statement, values)); }
    // The table name is joined into the statement because SQL cannot bind a name, so pass fixed
    // names only. The -1 tells a query without rows from an empty table.
    int count(const QString &table)
    {
        const auto rows = testsupport::await(database->getAll(QStringLiteral("SELECT count(*) AS n FROM ") + table));
        return rows.isEmpty() ? -1 : rows.first()["n"].toInt();
    }

    // Returns a copy; call it again after a step rather than keeping the result.
    ImportState state() { return container().read(importStateProvider); }
    ImportStateNotifier &notifier() { return container().notifier(importStateProvider); }

    // Lets the import's work (on the database's threads) and its continuations finish.
    void finish(const std::function<bool()> &done)
    {
        EXPECT_TRUE(testsupport::processEventsUntil(done, testsupport::kLargeFixtureTimeoutMs));
        settle();
    }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        // The cast is there because host() cannot be called on a const object. The result is null
        // when no child has both this name and this type.
        return const_cast<BulkInsertTest *>(this)->host().findChild<T *>(name);
    }
    tovrik_ui::CButton *button(const QString &name) const { return find<tovrik_ui::CButton>(name); }
    // False for a disabled button and also when there is no button of that name.
    bool enabled(const QString &name) const
    {
        tovrik_ui::CButton *b = button(name);
        return b && !b->style().disabled;
    }
    void click(QWidget *widget)
    {
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // The texts of the flash bars on screen.
    QStringList flashTexts()
    {
        QStringList texts;
        for (auto *bar : host().findChildren<tovrik_ui::CFlashBar *>())
            texts.append(bar->contentText());
        return texts;
    }

    // A file as the dialog hands it over, bytes loaded.
    void pickNext(const QString &name, const QByteArray &bytes)
    {
        // The bytes go both into the picked file and onto the disk. The prefix keeps that copy
        // apart from a file of the same name written for a drop.
        picker->picked = PickedFile{fileOnDisk(QStringLiteral("picked-") + name, bytes), name, bytes.size(), bytes};
    }
    // A file on disk, for drops.
    QString fileOnDisk(const QString &name, const QByteArray &bytes)
    {
        // The file is closed when this function returns, so the caller gets the path of a
        // completely written file.
        const QString path = directory.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Drag steps and drops at the centre of `target`, in the window's pixels.
    QPointF centreOf(QWidget *target) { return QPointF(target->mapTo(target->window(), target->rect().center())); }
    // Sends a bare drag event without paths; pass another kind for the later steps of a drag. The
    // files themselves come with dropOn.
    void dragOver(QWidget *target, FileDropEvent::Kind kind = FileDropEvent::Kind::entered)
    {
        drops->controller.add({kind, centreOf(target), {}});
        settle();
    }
    void dropOn(QWidget *target, const QStringList &paths)
    {
        drops->drop(paths, centreOf(target));
        settle();
    }

    // Declared before the database, so the fixture lets go of the database before the directory is
    // deleted.
    QTemporaryDir directory;
    foundation::LoggerPtr logger;
    PowerSyncDatabasePtr database;
    std::shared_ptr<platformfakes::FakeFilePicker> picker = std::make_shared<platformfakes::FakeFilePicker>();
    std::shared_ptr<platformfakes::FakeFileDrops> drops = std::make_shared<platformfakes::FakeFileDrops>();
    std::shared_ptr<platformfakes::FakeFileSaver> saver = std::make_shared<platformfakes::FakeFileSaver>();
    std::vector<foundation::ProviderOverride> overrides;
};

} // namespace bulkinsert
