/*
 * Covers a shortcut for first starts: an empty database is written once, then copied to a new
 * user's path and opened as if it had been created there. SetUp writes the source, placeAt copies
 * it and tells whether it did, and initPowerSyncAt opens the copy. The refusals matter as much as
 * the success: after a false the target must be just as it was, so that the usual creation can
 * take over.
 */
#include "tovrik/infrastructure/database/powersync/init_power_sync.h"
#include "tovrik/infrastructure/database/powersync/make_schema.h"
#include "tovrik/infrastructure/database/powersync/ready_made_database.h"

#include "../database_fixture.h"
#include "support/event_loop.h"
#include "support/write_failures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tovrik;
using testsupport::quietLogger;
using testsupport::await;

namespace {

QString clientId(const PowerSyncDatabasePtr &database)
{
    return await(database->get(QStringLiteral("SELECT powersync_client_id() AS id"))).at(0).toString();
}

class ReadyMadeDatabaseTest : public testing::Test {
protected:
    // write() runs before each test and in a new folder, so no test sees another's source or
    // copies.
    void SetUp() override { ReadyMadeDatabase::write(readyMade()); }

    QString readyMade() const { return directory.filePath(QStringLiteral("empty.db")); }
    QString user(const QString &name) const { return directory.filePath(name + QStringLiteral(".db")); }
    static QString localSchema() { return makeSchema(false).toJsonText(); }

    QTemporaryDir directory;
};

TEST_F(ReadyMadeDatabaseTest, ANewUsersCopyOpensAsACreatedDatabaseWithItsOwnClientId)
{
    // In WAL mode recent pages can sit in a "-wal" file beside the database. A copy of the main
    // file alone would lack them, so the source must be complete in itself.
    EXPECT_FALSE(QFile::exists(readyMade() + QStringLiteral("-wal")));
    ASSERT_TRUE(ReadyMadeDatabase::placeAt(user("first"), readyMade(), localSchema()));
    ASSERT_TRUE(ReadyMadeDatabase::placeAt(user("second"), readyMade(), localSchema()));
    // The owner's alone, from its first byte.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Qt may also report the rights of the current user, which would differ from the expected
    // value. The mask keeps the owner's read and write bits and everything of group and others,
    // which must be off.
    EXPECT_EQ(QFile::permissions(user("first")) & (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    auto logger = quietLogger();
    PowerSyncDatabasePtr first = await(initPowerSyncAt(user("first"), false, logger));
    // The same two messages as for a database created on the spot: a copy takes no other path when
    // it is opened.
    EXPECT_EQ(testsupport::loggedMessages(logger), (QStringList{"PowerSync initialized", "PowerSync schema refreshed"}));
    EXPECT_EQ(first->schema(), makeSchema(false));
    await(first->execute(QStringLiteral("INSERT INTO items(id, name) VALUES ('a', 'Local item')")));
    EXPECT_EQ(await(first->get(QStringLiteral("SELECT name FROM items"))).at(0), QStringLiteral("Local item"));

    PowerSyncDatabasePtr second = await(initPowerSyncAt(user("second"), false, quietLogger()));
    // The first copy already has an item, so an empty list here shows that the copies share
    // nothing.
    EXPECT_EQ(await(second->getAll(QStringLiteral("SELECT * FROM items"))).size(), 0);
    // The file held no client id of its own: each copy made one.
    EXPECT_FALSE(clientId(first).isEmpty());
    // An id stored in the source would be the same in every copy, and the sync service could not
    // tell the devices apart.
    EXPECT_NE(clientId(first), clientId(second));
}

// A copy the disk refuses is not placed at all: no register cut short, nothing beside it.
TEST_F(ReadyMadeDatabaseTest, ACopyTheDiskRefusesIsNotPlaced)
{
    // A folder of its own, because the fixture's already holds empty.db and the listing below has
    // to be empty.
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("tovrik.db"));
    for (const testsupport::WriteFailure &failure : testsupport::writeFailures()) {
        SCOPED_TRACE(failure.name);
        // Lives for one pass of the loop, so its destructor lifts the fault before the next one
        // and before the final copy.
        foundation::ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
        EXPECT_FALSE(ReadyMadeDatabase::placeAt(path, readyMade(), localSchema()));
        EXPECT_TRUE(testsupport::namesIn(data.path()).isEmpty());
    }
    // The same path works once the disk accepts writes again, so the refused attempts left nothing
    // that blocks a later one.
    EXPECT_TRUE(ReadyMadeDatabase::placeAt(path, readyMade(), localSchema()));
}

TEST_F(ReadyMadeDatabaseTest, IsNotCopiedOverADatabaseNorForAnotherSchemaNorWhenMissing)
{
    // A returning user's database stays as it is.
    QFile existing(user("returning"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    // The content isn't even a database. That a file exists is enough to keep it.
    EXPECT_FALSE(ReadyMadeDatabase::placeAt(user("returning"), readyMade(), localSchema()));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("kept"));

    // Made for the local-only schema: a synced one (or a later schema) is created when opened.
    EXPECT_FALSE(ReadyMadeDatabase::placeAt(user("synced"), readyMade(), makeSchema(true).toJsonText()));
    // The source path is wrong in two ways: a file that doesn't exist here, and a null string on
    // the next line. Both are answered with false and not with an exception.
    EXPECT_FALSE(ReadyMadeDatabase::placeAt(user("absent"), directory.filePath(QStringLiteral("none.db")), localSchema()));
    EXPECT_FALSE(ReadyMadeDatabase::placeAt(user("unnamed"), QString(), localSchema()));
    // A refusal must not leave an empty or partial target, since the next call would take it for a
    // returning user's database.
    for (const char *name : {"synced", "absent", "unnamed"})
        EXPECT_FALSE(QFile::exists(user(name))) << name;
}

} // namespace
