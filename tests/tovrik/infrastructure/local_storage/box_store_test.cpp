/*
 * Checks the box store from single values up to files on disk: what is written comes back after
 * reopening, and damaged files, bad names and wrong kinds are refused. Most tests open a box by
 * name in a temporary folder, change it through put, update or remove, and wait for the returned
 * future. A change goes to memory, to the listeners and to the file, and the tests of refused
 * writes show that the first two hold even when the third fails. Reading through a reopened box or
 * the raw file bytes tells what reached the disk.
 */
#include "sample_adapters.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_file.h"
#include "tovrik/infrastructure/local_storage/box_reader.h"
#include "tovrik/infrastructure/local_storage/box_store.h"
#include "tovrik/infrastructure/local_storage/box_writer.h"

#include "support/event_loop.h"
#include "support/write_failures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

#include <sys/stat.h>

using namespace tovrik;
using foundation::DateTime;
using samples::Pin;
using samples::PinAdapter;

namespace {

// Waits for the future and returns the exception it ended with, or a null pointer if it succeeded.
// Comparing the result with nullptr therefore means that the operation completed without an error.
template <typename T>
std::exception_ptr failureOf(QFuture<T> future)
{
    // Events are processed while waiting, since a plain blocking wait would stop this thread's
    // event loop and anything the future needs from it.
    testsupport::processEventsUntil([&] { return future.isFinished(); });
    try {
        future.waitForFinished();
        // A future of void has no result to fetch, so for it the wait above is the only place
        // where the exception can surface.
        if constexpr (!std::is_void_v<T>)
            future.result();
    } catch (...) {
        return foundation::unwrapException(std::current_exception());
    }
    return {};
}

// Throws the stored exception again so that the catch clauses can test its type. Types derived
// from E match too; a null failure or an exception of another type gives false.
template <typename E>
bool failsWith(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
    }
    return false;
}

// Gives each test a folder of its own and a store with the Pin adapter registered, so boxes of the
// same name in different tests do not meet.
class BoxStoreTest : public ::testing::Test {
protected:
    BoxStoreTest()
    {
        store.init(dir.path());
        store.registerAdapter(std::make_shared<PinAdapter>());
    }

    QByteArray fileBytes(const QString &name) const
    {
        // A file that cannot be opened gives empty bytes, so a missing file and an empty one look
        // the same here.
        QFile file(store.boxPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces the whole content, because opening with WriteOnly alone truncates the file. The
    // method has to return void for ASSERT_TRUE to compile in it, and a failed assertion leaves
    // only this method, not the test.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(store.boxPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Declared before the store and so destroyed after it: the folder is still there while the
    // store goes away.
    QTemporaryDir dir;
    BoxStore store;
};

// Every kind of value the store encodes comes back as the same kind with the same content.
TEST_F(BoxStoreTest, EveryValueKindRoundTripsThroughTheBoxFile)
{
    // In Central European time the clocks went from 2:00 to 3:00 on this night, so 2:30 does not
    // exist there as a local time. It must still come back equal to what was put in.
    const DateTime local = DateTime::fromLocalParts(2024, 3, 31, 2, 30, 0, 123456);
    // This second is 2^31 seconds before the start of 1970, the lowest a signed 32-bit count of
    // seconds can hold, with a small fraction added.
    const DateTime utcBeforeEpoch = DateTime::fromUtcParts(1901, 12, 13, 20, 45, 52, 1);
    {
        // The block ends the life of this handle, so the values checked below are not read through
        // the object that wrote them.
        BoxPtr box = store.openBox("kinds");
        testsupport::await(box->put("null", BoxValue()));
        testsupport::await(box->put("flag", BoxValue::flag(true)));
        testsupport::await(box->put("min", BoxValue::integer(std::numeric_limits<qint64>::min())));
        testsupport::await(box->put("max", BoxValue::integer(std::numeric_limits<qint64>::max())));
        testsupport::await(box->put("number", BoxValue::number(-2.75)));
        testsupport::await(box->put("text", BoxValue::text(QStringLiteral("Žluťoučký kůň 🐴"))));
        testsupport::await(box->put("empty", BoxValue::text(QString())));
        testsupport::await(box->put("local", BoxValue::dateTime(local)));
        testsupport::await(box->put("utc", BoxValue::dateTime(utcBeforeEpoch)));
        testsupport::await(box->put("texts", BoxValue::textList({"b", "a", "b"})));
        testsupport::await(box->put("set", BoxValue::textSet({"x", "y", "x"})));
        testsupport::await(box->put("map", BoxValue::textIntMap({{"A1", 3}, {"B2", -1}, {"A1", 4}})));
        testsupport::await(box->put("values", BoxValue::valueList({BoxValue::integer(1), BoxValue(),
                                                                    BoxValue::object(Pin{"p", 2, true, "n"})})));
        testsupport::await(box->put("pin", BoxValue::object(Pin{"id-1", -5, false, std::nullopt})));
    }
    BoxPtr box = store.openBox("kinds");
    EXPECT_TRUE(box->get("null")->isNull());
    EXPECT_TRUE(box->get("flag")->toFlag());
    EXPECT_EQ(box->get("min")->toInteger(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(box->get("max")->toInteger(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(box->get("number")->toNumber(), -2.75);
    EXPECT_EQ(box->get("number")->toInteger(), -2) << "an integer drops the fraction of a number";
    EXPECT_EQ(box->get("text")->toText(), QStringLiteral("Žluťoučký kůň 🐴"));
    EXPECT_EQ(box->get("empty")->kind(), BoxValue::Kind::text);
    EXPECT_EQ(box->get("local")->toDateTime(), local);
    EXPECT_EQ(box->get("utc")->toDateTime(), utcBeforeEpoch);
    EXPECT_EQ(box->get("texts")->toTextList(), (QStringList{"b", "a", "b"}));
    // The second x is dropped and the order of first appearance is kept.
    EXPECT_EQ(box->get("set")->toTextSet(), (QStringList{"x", "y"}));
    // A1 was given twice, as 3 and then as 4: the later value wins but keeps the place of the
    // first.
    EXPECT_EQ(box->get("map")->toTextIntMap(), (BoxValue::TextIntEntries{{"A1", 4}, {"B2", -1}}));
    const QList<BoxValue> values = box->get("values")->toValueList();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[0].toInteger(), 1);
    EXPECT_TRUE(values[1].isNull());
    EXPECT_EQ(values[2].toObject<Pin>(), (Pin{"p", 2, true, "n"}));
    EXPECT_EQ(values[2].objectTypeId(), PinAdapter::kTypeId);
    EXPECT_EQ(box->get("pin")->toObject<Pin>(), (Pin{"id-1", -5, false, std::nullopt}));
    // An absent key gives no value at all, unlike the key "null" above, which is present and holds
    // a null value.
    EXPECT_FALSE(box->get("missing").has_value());
}

// A box may hold the session: its file is its owner's alone from the first write on, whatever
// the process's file mode mask lets new files be.
TEST_F(BoxStoreTest, ABoxFileIsReadableByItsOwnerOnly)
{
    // With this mask an ordinary new file could be read by group and others, so the store has to
    // narrow the permissions itself. The mask belongs to the whole process, which is why the
    // previous one is put back after the writes.
    const mode_t previous = umask(022);
    BoxPtr box = store.openBox("private");
    testsupport::await(box->put("session", BoxValue::text(QStringLiteral("secret"))));
    // The second write covers the replacing of an existing file as well as the making of a new
    // one.
    testsupport::await(box->put("session", BoxValue::text(QStringLiteral("newer"))));
    umask(previous);
    const QFileDevice::Permissions permissions = QFile::permissions(store.boxPath("private"));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions & others);
}

TEST_F(BoxStoreTest, ConversionToAnotherKindFailsAsATypeConversion)
{
    EXPECT_THROW(BoxValue::text("true").toFlag(), BoxTypeConversionError);
    EXPECT_THROW(BoxValue().toText(), BoxTypeConversionError);
    // NaN has no integer value, and 1e300 lies far beyond the 64-bit limit of about 9.2e18. Both
    // are refused instead of being rounded or cut to the nearest limit.
    EXPECT_THROW(BoxValue::number(std::numeric_limits<double>::quiet_NaN()).toInteger(), BoxTypeConversionError);
    EXPECT_THROW(BoxValue::number(1e300).toInteger(), BoxTypeConversionError);
    EXPECT_THROW(BoxValue::object(Pin{}).toObject<QString>(), BoxTypeConversionError);
    EXPECT_THROW(BoxValue::valueList({BoxValue::integer(1)}).toTextList(), BoxTypeConversionError);
}

TEST_F(BoxStoreTest, RecordFieldsSkipUnknownNumbersDefaultMissingOnesAndRequireRequiredOnes)
{
    // Calls the adapter directly, so the bytes start with the record itself and the registry is
    // not asked to choose an adapter by type.
    const auto read = [this](const QByteArray &bytes) {
        BoxReader reader(bytes, *store.adapters());
        return PinAdapter().read(reader);
    };
    // Writes the fields in the order given, with repeated, unknown or missing numbers as they are,
    // to build records that the adapter itself might not write.
    const auto frame = [this](const QList<std::pair<quint8, BoxValue>> &fields) {
        BoxWriter writer(*store.adapters());
        BoxRecordWriter record;
        for (const auto &[number, value] : fields)
            record.field(number, value);
        record.writeTo(writer);
        return writer.bytes();
    };

    // Unknown field 40 is dropped; missing fields 1 to 3 take their defaults.
    EXPECT_EQ(read(frame({{40, BoxValue::flag(true)}, {0, BoxValue::text("a")}})), (Pin{"a", 0, false, std::nullopt}));
    // A later pair with the same number replaces the earlier one; a null optional stays absent.
    EXPECT_EQ(read(frame({{0, BoxValue::text("a")}, {0, BoxValue::text("b")}, {3, BoxValue()}})), (Pin{"b"}));
    EXPECT_THROW(read(frame({{1, BoxValue::integer(3)}})), BoxTypeConversionError) << "required field 0 missing";
    EXPECT_THROW(read(frame({{0, BoxValue()}})), BoxTypeConversionError) << "required field 0 null";
    // A default stands in only for an absent field: field 2 is present with the wrong kind, so the
    // read fails instead of falling back to false.
    EXPECT_THROW(read(frame({{0, BoxValue::text("a")}, {2, BoxValue::text("yes")}})), BoxTypeConversionError);
    EXPECT_THROW(read(QByteArray()), BoxOutOfDataError);
    EXPECT_THROW(read(QByteArray("\x02\x00", 2)), BoxOutOfDataError) << "ends before a field's value";
}

TEST_F(BoxStoreTest, AValueOfAnUnregisteredTypeFailsWithUnknownTypeId)
{
    // The value is written with an adapter and then read with an empty registry, so the bytes are
    // well formed and only the reader's knowledge of the type is lacking.
    BoxWriter writer(*store.adapters());
    writer.write(BoxValue::object(Pin{"p"}));

    BoxAdapterRegistry none;
    BoxReader reader(writer.bytes(), none);
    try {
        reader.read();
        FAIL() << "read an unregistered type";
    } catch (const BoxUnknownTypeError &e) {
        EXPECT_EQ(e.typeId(), PinAdapter::kTypeId);
        EXPECT_TRUE(e.message().contains("unknown typeId"));
    }

    BoxWriter unregistered(none);
    // Writing needs the adapter too, and fails at once instead of storing something that could not
    // be read back.
    EXPECT_THROW(unregistered.write(BoxValue::object(Pin{"p"})), BoxError);
}

TEST_F(BoxStoreTest, AdaptersAreRegisteredOncePerTypeIdWithinRange)
{
    EXPECT_TRUE(store.isAdapterRegistered(PinAdapter::kTypeId));
    // The constructor has already registered an adapter with this type id, so a second one is
    // refused even though it is of the same class.
    EXPECT_THROW(store.registerAdapter(std::make_shared<PinAdapter>()), BoxError);
    // Two separate instances are equal, and the hash is that of the type id, so equal adapters
    // also hash alike.
    EXPECT_EQ(PinAdapter(), PinAdapter());
    EXPECT_EQ(qHash(PinAdapter()), qHash(PinAdapter::kTypeId));
}

TEST_F(BoxStoreTest, DamagedFilesFailAsCorruptAndAnEmptyFolderOpensAnEmptyBox)
{
    BoxPtr box = store.openBox("damaged");
    // With no file on disk the box opens empty. That differs from a file of zero bytes, which is
    // one of the damaged cases below.
    EXPECT_TRUE(box->keys().isEmpty());
    testsupport::await(box->put("settings", BoxValue::object(Pin{"p", 3})));
    testsupport::await(box->put("other", BoxValue::text("x")));
    box->close();
    const QByteArray good = fileBytes("damaged");
    ASSERT_TRUE(good.startsWith("OBOX"));

    QByteArray flipped = good;
    // Inverts a single bit and leaves the length as it was, so the damage can only be found from
    // the content.
    flipped[flipped.size() - 6] = static_cast<char>(flipped[flipped.size() - 6] ^ 0x40);
    // In order: the last byte cut off, only three of the four letters of the OBOX mark left, an
    // empty file, one inverted bit, and another byte right after the mark.
    const QList<QByteArray> damaged{good.left(good.size() - 1), good.left(3), QByteArray(), flipped,
                                    QByteArray("OBOX\x02", 5) + good.mid(5)};
    for (const QByteArray &bytes : damaged) {
        writeFile("damaged", bytes);
        EXPECT_THROW(store.openBox("damaged"), BoxCorruptDataError) << bytes.size() << " bytes";
    }
}

TEST_F(BoxStoreTest, BoxNamesCannotReachOutsideTheFolder)
{
    // Besides path separators, capital letters and dots are refused. Names of small letters with
    // digits or underscores, such as dropped12 and local_settings, are used by other tests here.
    for (const QString &name : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(""),
                                QStringLiteral("Settings"), QStringLiteral("x.box")})
        EXPECT_THROW(store.openBox(name), BoxError) << name.toStdString();
    // A store without a folder refuses to open a box, so init has to come before openBox.
    BoxStore uninitialised;
    EXPECT_THROW(uninitialised.openBox("settings"), BoxError);
}

// A box dropped while its write finishes on a worker thread completes the write and leaves nothing
// for the event loop to deliver to it afterwards.
TEST_F(BoxStoreTest, ABoxDroppedDuringItsWriteKeepsTheValueAndLeavesNoEventBehind)
{
    // Whether the write is still running when the box goes away depends on thread timing, so the
    // case is repeated with a new box name each round.
    for (int round = 0; round < 200; ++round) {
        const QString name = QStringLiteral("dropped%1").arg(round);
        {
            BoxStore own;
            own.init(dir.path());
            BoxPtr box = own.openBox(name);
            // The future is deliberately not waited for: the box and its store leave scope right
            // after this line, possibly in the middle of the write.
            box->put("k", BoxValue::integer(round));
        }
        // An event still queued for the destroyed box would be delivered here and show itself in
        // this round.
        testsupport::drainEvents();
        BoxStore reopened;
        reopened.init(dir.path());
        // Read through another store, which shares only the folder with the first, so the value
        // must have come from the disk.
        const std::optional<BoxValue> stored = reopened.openBox(name)->get("k");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->toInteger(), round);
    }
}

TEST_F(BoxStoreTest, DeletingABoxClosesItAndRemovesItsFilesAndLeftovers)
{
    BoxPtr box = store.openBox("gone");
    testsupport::await(box->put("k", BoxValue::integer(1)));
    // The bytes are read in full before writeFile opens and truncates the same file, so the
    // content stays the same.
    writeFile("gone", fileBytes("gone"));
    // A dot and six characters after the box's file name is the shape of the temporary names Qt
    // makes beside a target file.
    QFile leftover(store.boxPath("gone") + ".Ab12Cd");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // This file name also begins with "gone", so a cleanup that matched the bare name as a prefix
    // would remove it by mistake.
    QFile neighbour(store.boxPath("gone_too"));
    ASSERT_TRUE(neighbour.open(QIODevice::WriteOnly));
    neighbour.close();

    store.deleteBoxFromDisk("gone");
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(QFile::exists(store.boxPath("gone")));
    EXPECT_FALSE(QFile::exists(leftover.fileName()));
    EXPECT_TRUE(QFile::exists(neighbour.fileName())) << "another box's file stays";
    // A handle still held after the deletion reports the closed box through the future, not by
    // throwing from put.
    EXPECT_TRUE(failsWith<BoxError>(failureOf(box->put("k", BoxValue()))));
    // The name can be used again, and nothing of the deleted content comes back.
    EXPECT_TRUE(store.openBox("gone")->keys().isEmpty());
}

// Writes queued one after the other each start from what the earlier ones stored.
TEST_F(BoxStoreTest, QueuedUpdatesEachSeeTheValueTheEarlierOnesWrote)
{
    BoxPtr box = store.openBox("counter");
    // An absent value counts as 0, so the first call stores 1 and each later one adds 1 to what it
    // is handed.
    const auto increment = [](const std::optional<BoxValue> &current) {
        return std::optional<BoxValue>(BoxValue::integer(current ? current->toInteger() + 1 : 1));
    };
    QList<QFuture<bool>> writes;
    // None of these is awaited before the next is queued. If the updates read the value when
    // queued instead of when run, several would start from the same number and the count would end
    // too low.
    for (int i = 0; i < 5; ++i)
        writes.append(box->update("count", increment));
    // Returning no value means that nothing is to be stored: the future gives false and the count
    // stays as it is.
    const QFuture<bool> unchanged = box->update("count", [](const std::optional<BoxValue> &) { return std::nullopt; });
    // The exception ends only in this update's own future, and the increment queued after it still
    // runs. The return type is spelled out because a body that only throws would otherwise be
    // deduced as void.
    const QFuture<bool> throwing = box->update("count", [](const std::optional<BoxValue> &) -> std::optional<BoxValue> {
        throw std::runtime_error("no");
    });
    writes.append(box->update("count", increment));

    for (const auto &write : writes)
        EXPECT_TRUE(testsupport::await(write));
    EXPECT_FALSE(testsupport::await(unchanged));
    EXPECT_TRUE(failsWith<std::runtime_error>(failureOf(throwing)));
    // Five increments before the two updates that store nothing and one after them: 5 + 1 = 6.
    EXPECT_EQ(box->get("count")->toInteger(), 6);
    box->close();
    EXPECT_EQ(store.openBox("counter")->get("count")->toInteger(), 6);
}

TEST_F(BoxStoreTest, WatchAnnouncesEveryStoredChangeOfItsKey)
{
    BoxPtr box = store.openBox("watched");
    QList<BoxEvent> mine;
    QList<BoxEvent> all;
    QObject context;
    box->watch(QStringLiteral("a")).listen(&context, [&](const BoxEvent &event) { mine.append(event); });
    box->watch().listen(&context, [&](const BoxEvent &event) { all.append(event); });

    testsupport::await(box->put("a", BoxValue::integer(1)));
    testsupport::await(box->put("a", BoxValue::integer(1)));
    testsupport::await(box->put("b", BoxValue::integer(2)));
    testsupport::await(box->remove("a"));
    testsupport::await(box->remove("a"));
    // Lets announcements still waiting in the event loop arrive before they are counted.
    testsupport::drainEvents();

    ASSERT_EQ(mine.size(), 3) << "an equal value is announced again; removing an absent key is not";
    EXPECT_EQ(mine[1].value.toInteger(), 1);
    EXPECT_TRUE(mine[2].deleted);
    // Two puts of a, one of b and one removal of a; the listener for a alone did not get the event
    // for b.
    EXPECT_EQ(all.size(), 4);
}

namespace {

// What a box file at `path` holds, read anew from the disk.
QMap<QString, QString> textsIn(const QString &path)
{
    // A separate Box on the same path has none of the tested box's memory, so it shows only what
    // was saved. Its registry is empty, which is enough for boxes that hold nothing but texts.
    Box reread(QStringLiteral("reread"), path, std::make_shared<BoxAdapterRegistry>());
    QMap<QString, QString> texts;
    for (const QString &key : reread.keys())
        texts.insert(key, reread.get(key)->toText());
    return texts;
}

} // namespace

// The settings box on a full disk (the write fails only when it is flushed, or part-way), in a
// folder without permission or on a read-only disk: the old file stays byte for byte and nothing
// is left beside it, yet the change holds in memory, is announced and its future completes. The
// refusal is told once with its cause, not again for a second refused write, and again only after
// a write has succeeded; that write stores every change held in memory.
TEST_F(BoxStoreTest, AWriteTheDiskRefusesKeepsTheOldFileWholeAndTheChangeInMemory)
{
    BoxPtr box = store.openBox("local_settings");
    QObject context;
    QList<BoxEvent> events;
    QList<BoxSaveFailure> told;
    box->watch().listen(&context, [&](const BoxEvent &event) { events.append(event); });
    box->saveFailures().listen(&context, [&](const BoxSaveFailure &failure) { told.append(failure); });
    // The same box goes through every failure in turn, so each round first has to restore a known
    // start.
    for (const testsupport::WriteFailure &failure : testsupport::writeFailures()) {
        SCOPED_TRACE(failure.name);
        // These writes succeed, so the file holds the old k and no j. They also end the silence
        // left by the refusal at the end of the round before, so that the next refusal is told.
        testsupport::await(box->put("k", BoxValue::text("old")));
        testsupport::await(box->remove("j"));
        const QByteArray before = fileBytes("local_settings");
        const QStringList names = testsupport::namesIn(dir.path());
        // The writes above were announced as well, and clearing the lists lets the counts below
        // cover the refused writes alone.
        events.clear();
        told.clear();
        const QString large(failure.fileBytes, u'n');
        {
            // The fault lasts as long as this object, so the writes after the block reach the disk
            // again.
            foundation::ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
            EXPECT_EQ(failureOf(box->put("k", BoxValue::text(large))), nullptr);
            const QFuture<bool> second = box->update("j", [](const auto &) { return BoxValue::text("second"); });
            EXPECT_EQ(failureOf(second), nullptr);
            // The update counts as made because the value changed in memory, even though it was
            // not saved.
            EXPECT_TRUE(second.result());
            testsupport::drainEvents();
            // Compared inside EXPECT_TRUE, so a mismatch does not print the whole content of both
            // files.
            EXPECT_TRUE(fileBytes("local_settings") == before);
            EXPECT_EQ(testsupport::namesIn(dir.path()), names);
        }
        EXPECT_EQ(box->get("k")->toText(), large);
        EXPECT_EQ(box->get("j")->toText(), "second");
        ASSERT_EQ(events.size(), 2);
        EXPECT_EQ(events[0].value.toText(), large);
        EXPECT_EQ(events[1].key, "j");
        ASSERT_EQ(told.size(), 1) << "told once for two refused writes";
        EXPECT_EQ(told[0].cause, std::optional(failure.cause));
        EXPECT_TRUE(told[0].message.contains(store.boxPath("local_settings"))) << told[0].message.toStdString();

        // The next write that succeeds stores all of it; a refusal after it is told again.
        testsupport::await(box->put("l", BoxValue::text("third")));
        // Only l was put after the fault was lifted, yet k and j are in the file too, so a
        // successful write saves the whole box and not just its own change.
        EXPECT_EQ(textsIn(store.boxPath("local_settings")),
                  (QMap<QString, QString>{{"j", "second"}, {"k", large}, {"l", "third"}}));
        {
            foundation::ScopedFileWriteFault fault(failure.cause, failure.acceptedBytes);
            EXPECT_EQ(failureOf(box->remove("l")), nullptr);
            testsupport::drainEvents();
        }
        // One notice for the two refusals of the first block and one for this refusal, which
        // follows a successful write.
        EXPECT_EQ(told.size(), 2);
        EXPECT_FALSE(box->containsKey("l"));
    }
}

TEST_F(BoxStoreTest, AFolderTurnedIntoAFileKeepsTheOldFileAndTheNewValue)
{
    // The test takes its folder apart, so it uses one of its own and leaves the fixture's alone.
    QTemporaryDir other;
    BoxStore nested;
    nested.init(other.path() + "/boxes");
    BoxPtr box = nested.openBox("fragile");
    testsupport::await(box->put("k", BoxValue::text("old")));
    // The lambda is called on the spot, which lets the bytes be constant and closes the file
    // before it is renamed.
    const QByteArray before = [&] {
        QFile f(nested.boxPath("fragile"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    int events = 0;
    int told = 0;
    QObject context;
    box->watch().listen(&context, [&](const BoxEvent &) { ++events; });
    box->saveFailures().listen(&context, [&](const BoxSaveFailure &) { ++told; });

    // The folder turns into a file: no new file can be made beside the box file.
    ASSERT_TRUE(QFile::rename(nested.boxPath("fragile"), other.path() + "/kept"));
    ASSERT_TRUE(QDir(other.path() + "/boxes").removeRecursively());
    // A plain file now stands at the folder's path, so the store cannot simply make the folder
    // again.
    QFile blocker(other.path() + "/boxes");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The future completes without an error although nothing could be saved. The change is
    // announced once and the failed save is told once.
    EXPECT_EQ(failureOf(box->put("k", BoxValue::text("new"))), nullptr);
    testsupport::drainEvents();
    EXPECT_EQ(box->get("k")->toText(), "new");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(told, 1);

    // A later write is not held up by the failed one.
    ASSERT_TRUE(QFile::remove(other.path() + "/boxes"));
    ASSERT_TRUE(QDir().mkpath(other.path() + "/boxes"));
    testsupport::await(box->put("k", BoxValue::text("newer")));
    EXPECT_EQ(box->get("k")->toText(), "newer");
    QFile kept(other.path() + "/kept");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The box file was moved aside before the failed write, and neither that write nor the later
    // one has touched its bytes.
    EXPECT_EQ(kept.readAll(), before);
}

// The owner may let go of the box in a continuation of its own write (a settings object torn
// down when the value it waited for is stored): the write is kept, the queued one fails.
TEST_F(BoxStoreTest, ABoxReleasedByItsOwnWritesContinuationStopsCleanly)
{
    BoxPtr box = store.openBox("released");
    QObject context;
    bool released = false;
    // With Launch::Sync the continuation runs directly where the write's future is finished, not
    // later from the event loop. The handle is thus released while the box may still be busy
    // completing that write.
    box->put("a", BoxValue::integer(1)).then(QtFuture::Launch::Sync, [&] {
        box.reset();
        released = true;
    });
    // This put still goes through the handle, so the continuation above must not run before it. It
    // then waits behind the first write and has nothing left to run it once the box is gone.
    const QFuture<void> queued = box->put("b", BoxValue::integer(2));

    // Both conditions are needed: the first write's continuation has run, and the abandoned write
    // has ended instead of staying pending for good.
    testsupport::processEventsUntil([&] { return released && queued.isFinished(); });
    EXPECT_TRUE(failsWith<BoxError>(failureOf(queued)));
    BoxPtr reopened = store.openBox("released");
    EXPECT_EQ(reopened->get("a")->toInteger(), 1);
    // The queued write reported a failure, so its value must not turn up in the file either.
    EXPECT_FALSE(reopened->containsKey("b"));
}

TEST_F(BoxStoreTest, KeysLongerThanAByteCountAreRefused)
{
    BoxPtr box = store.openBox("keys");
    // One byte can count up to 255, so 256 one-byte letters are one too many. The refusal comes
    // through the future, as for other failed puts.
    EXPECT_TRUE(failsWith<BoxError>(failureOf(box->put(QString(256, u'k'), BoxValue()))));
    testsupport::await(box->put(QString(255, u'k'), BoxValue::integer(1)));
    box->close();
    // Reopening shows that a key of the greatest length is read back whole, not merely accepted in
    // memory.
    EXPECT_TRUE(store.openBox("keys")->containsKey(QString(255, u'k')));
}

} // namespace
