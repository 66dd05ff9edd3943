/*
 * Runs the backup export against a saver whose answer the test sets, and checks what was handed
 * over and what the user is told. The first run is answered with a path and must report success;
 * the second gets no answer and must stay silent. After starting a run, the test waits in finish()
 * until the saver has recorded the request.
 */
#include "bulk_insert_fixture.h"

#include "tovrik/presentation/pages/settings/manual_backup_action.h"

using namespace bulkinsert;

namespace {

class ManualBackupActionTest : public BulkInsertTest {};

} // namespace

TEST_F(ManualBackupActionTest, ExportsOnceAndSavesTheArchive)
{
    auto *host = show(new QWidget, 420, 300);
    auto *backup = new ManualBackupAction(host);
    QList<bool> exporting;
    QObject::connect(backup, &ManualBackupAction::exportingChanged, [&exporting](bool on) { exporting << on; });
    saver->answer = QStringLiteral("/home/ann/backup.zip");
    (*backup)();
    (*backup)(); // a second tap while the first runs does nothing
    EXPECT_TRUE(backup->isExporting());
    finish([this] { return !saver->saved.isEmpty(); });
    advance(300);

    ASSERT_EQ(saver->saved.size(), 1);
    EXPECT_TRUE(saver->saved[0].name.startsWith("ordova_backup_"));
    // Only the length is compared with the sample, so the stamp may hold another time but must
    // keep that layout.
    EXPECT_EQ(saver->saved[0].name.size(), QStringLiteral("ordova_backup_2026-03-14_10-00").size());
    EXPECT_EQ(saver->saved[0].extension, "zip");
    EXPECT_EQ(saver->saved[0].mimeType, "application/zip");
    EXPECT_TRUE(saver->saved[0].bytes.startsWith("PK\x03\x04"));
    // One true and one false: the ignored second call adds no pair of its own.
    EXPECT_EQ(exporting, (QList<bool>{true, false}));
    EXPECT_EQ(flashTexts(), QStringList{"Data exported successfully"});

    // A cancelled dialog saved nothing, so nothing is reported.
    advance(4000);
    saver->answer.reset();
    (*backup)();
    finish([this] { return saver->saved.size() == 2; });
    advance(300);
    EXPECT_TRUE(flashTexts().isEmpty());
}
