#include "startup_harness.h"

#include "support/platform/fake_platform_services.h"

#include "foundation/first_value.h"
#include "replivo/database/power_sync_database.h"
#include "tovrik/application/platform_services.h"
#include "tovrik/core/ui_restart_hook.h"
#include "tovrik/domain/repositories/items_repository.h"
#include "tovrik/infrastructure/database/powersync/power_sync_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_group_actions.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"

#include <QSemaphore>
#include <QTest>

using namespace shelltest;
using namespace tovrik;

// The real program over fake platform services, past the seeding of the local register.
class RestartContinuationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.vibration->vibrator = true;
        harness.platformOverrides = [services = platform.services()] { return services.overrides(); };
        harness.start();
        harness.show();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().contains("_seedLocalModeIfNeeded: Seeding complete"); }));
    }

    QList<Item> items() { return testsupport::await(foundation::firstValue(harness.container().read(itemsRepositoryProvider)->watchItems())); }
    bool stored(const QString &id)
    {
        return !testsupport::await(database()->getAll(QStringLiteral("SELECT id FROM items WHERE id = ?"), {id})).isEmpty();
    }
    std::shared_ptr<replivo::PowerSyncDatabase> database() { return harness.container().read(powerSyncInstanceProvider); }

    // The group actions of the items screen delete `chosen`, confirmed in their dialog.
    void deleteAll(const QList<Item> &chosen)
    {
        ItemGroupActions(harness.app(), chosen, {}, {}, tovrik_ui::AppTheme::of(harness.app())).deleteAll();
        tovrik_ui::CDialogButton *confirm = nullptr;
        // The dialog of an earlier deletion may still wait for its deferred deletion, hidden.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            for (auto *button : harness.root()->window()->findChildren<tovrik_ui::CDialogButton *>("delete"))
                if (button->isVisible())
                    confirm = button;
            return confirm != nullptr;
        }));
        QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
    }
    // The confirmation sounds and vibrations the platform was asked for.
    qsizetype sounds() const { return platform.audioPlayer->played.size(); }
    qsizetype vibrations() const { return platform.vibration->requests.size(); }

    platformfakes::FakePlatform platform;
    StartupHarness harness;
};

// A bulk change that settles after the sign-out's restart has thrown its views and providers away
// reaches none of them: no success sound and no vibration for it, where one that settles before
// the restart plays both.
TEST_F(RestartContinuationsTest, ABulkChangeSettlingAfterTheRestartPlaysNothing)
{
    const QList<Item> seeded = items();
    ASSERT_GE(seeded.size(), 2);

    deleteAll({seeded[0]});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sounds() == 1 && vibrations() == 1; }));

    // The writer waits (behind a lock of the test's) until the restart has happened.
    QSemaphore gate;
    const QFuture<void> held = database()->writeLock([&gate](replivo::SqliteConnection &) { gate.acquire(); });
    deleteAll({seeded[1]});
    harness.container().read(uiRestartHookProvider)->restartUi();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.root()->restartCount() == 1; }));
    gate.release();
    testsupport::await(held);
    // The change is done once its rows and its deletion entry are written (one write); its answer
    // then comes on the next passes of the event loop.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return harness.messages().count("ItemsRepository.bulkDeleteItems: SUCCESS (1)") == 2; }));
    EXPECT_FALSE(stored(seeded[1].id));
    testsupport::processEventsUntil([] { return false; }, 300);

    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(vibrations(), 1);
}
