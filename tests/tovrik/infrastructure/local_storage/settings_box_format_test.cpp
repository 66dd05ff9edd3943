/*
 * Pins down the bytes in which settings records and enumerations are stored, so that a change to
 * an adapter cannot silently alter the format. A record is a tag byte of 32 plus its type id, a
 * count byte, then a number byte and a value for each field; an enumeration is the tag and one
 * member byte. Some tests send values through a real box file, others encode and decode in memory
 * with the same adapters. Frames built by hand let the reader be tested on input that the adapters
 * would not write.
 */
#include "settings_samples.h"

#include "tovrik/domain/entities/token_state.h"
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/box_errors.h"
#include "tovrik/infrastructure/local_storage/box_record.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

using namespace tovrik;
using namespace settings_samples;
using foundation::DateTime;

namespace {

class SettingsBoxFormatTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder and a
    // store in which the adapters are registered once.
    SettingsBoxFormatTest()
    {
        store.init(dir.path());
        BoxAdapterRegistrar::registerAdapters(store);
    }

    // Stores `value` in a box file, opens the file anew and answers what it holds.
    BoxValue throughFile(const BoxValue &value)
    {
        BoxPtr box = store.openBox("round_trip");
        // The write is awaited before the box is closed. Without closing and reopening, get would
        // answer with the object still in memory, session token included, and the file format
        // would go untested.
        testsupport::await(box->put("value", value));
        store.openBox("round_trip")->close();
        return *store.openBox("round_trip")->get("value");
    }

    QByteArray encoded(const BoxValue &value) const
    {
        // The bytes are the bare tagged value, without the header, key or checksum of a box file.
        BoxWriter writer(*store.adapters());
        writer.write(value);
        return writer.bytes();
    }

    template <typename T>
    T decode(const QByteArray &bytes) const
    {
        BoxReader reader(bytes, *store.adapters());
        // The tag byte picks the adapter that builds the object, and toObject then takes it out as
        // a T. Failures from either step reach the caller.
        return reader.read().toObject<T>();
    }

    // A value of type id `typeId` whose record frame holds exactly `fields`.
    QByteArray frame(int typeId, const QList<std::pair<quint8, BoxValue>> &fields) const
    {
        BoxWriter writer(*store.adapters());
        // LocalSettings has type id 0 and so tag 32; PrintingFormatState has 13 and so tag 45.
        writer.writeByte(static_cast<quint8>(32 + typeId));
        BoxRecordWriter record;
        // The pairs are handed on as given, with no sorting and no check that the type knows the
        // number. Tests rely on this for shuffled, missing and unknown fields.
        for (const auto &[number, value] : fields)
            record.field(number, value);
        record.writeTo(writer);
        return writer.bytes();
    }

    // The field numbers of the frame `value` is written as, in the order written.
    QList<int> fieldNumbers(const BoxValue &value) const
    {
        const QByteArray bytes = encoded(value);
        BoxReader reader(bytes, *store.adapters());
        reader.readByte(); // the type tag
        // The count byte tells how many pairs of number and value follow.
        const int count = reader.readByte();
        QList<int> numbers;
        for (int i = 0; i < count; ++i) {
            numbers.append(reader.readByte());
            // The value is decoded only to get past it, as the next field number starts right
            // where this value ends.
            reader.read();
        }
        // Leftover bytes would mean that the count byte is lower than the number of fields
        // written.
        EXPECT_EQ(reader.availableBytes(), 0);
        return numbers;
    }

    // Members are destroyed in reverse order, so the store goes first and the folder is removed
    // after it. Swapping the two would delete the folder under a live store.
    QTemporaryDir dir;
    BoxStore store;
};

// Both ends are included: range(0, 25) gives 26 numbers. If from is greater than to, the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int i = from; i <= to; ++i)
        numbers.append(i);
    return numbers;
}

TEST_F(SettingsBoxFormatTest, EveryFieldOfEveryRecordRoundTripsThroughTheFileButTheSessionToken)
{
    const LocalSettings written = fullSettings();
    const LocalSettings read = throughFile(BoxValue::object(written)).toObject<LocalSettings>();

    LocalSettings expected = written;
    // The expected record differs from the written one in the token alone, so the single
    // comparison below covers all the other fields.
    expected = expected.copyWith({.session = written.session->copyWith({.token = QString()})});
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.session->token, QString());
    EXPECT_EQ(throughFile(BoxValue::object(LocalSettings{})).toObject<LocalSettings>(), LocalSettings{});

    // The two registered types that the record does not hold.
    const TokenState token{.token = QStringLiteral("t"), .expiresAt = DateTime::fromUtcParts(2031, 2, 3)};
    // TokenState does keep its token in the file; the blanking belongs to Session.
    EXPECT_EQ(throughFile(BoxValue::object(token)).toObject<TokenState>(), token);
    EXPECT_EQ(throughFile(BoxValue::object(TokenState{})).toObject<TokenState>(), TokenState{});
    EXPECT_EQ(throughFile(BoxValue::object(VerificationSelectionMode::manualSelection)).toObject<VerificationSelectionMode>(),
              VerificationSelectionMode::manualSelection);
}

TEST_F(SettingsBoxFormatTest, TheFileNeverHoldsTheSessionToken)
{
    BoxPtr box = store.openBox("local_settings");
    testsupport::await(box->put("settings", BoxValue::object(fullSettings())));
    // The open box answers with the object it was given, so the token is still there. It is lost
    // only when the record is read back from the file.
    EXPECT_EQ(box->get("settings")->toObject<LocalSettings>().session->token, "secret-session-token-123")
        << "the token stays in memory for this run";
    box->close();

    QFile file(store.boxPath("local_settings"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The raw bytes are searched, so the token would be found wherever in the file it stood. The
    // shorter search below also catches a token that was cut off.
    EXPECT_FALSE(bytes.contains("secret-session-token-123"));
    EXPECT_FALSE(bytes.contains("secret-session"));
    // This also shows that text is stored as readable bytes; otherwise the two searches above
    // would succeed without proving anything.
    EXPECT_TRUE(bytes.contains("Ordova/1.0")) << "the rest of the session is stored";
}

TEST_F(SettingsBoxFormatTest, RecordsAreWrittenWithEveryFieldInAscendingFieldNumbers)
{
    const LocalSettings full = fullSettings();
    // The settings use 0 to 25 and then 28, which makes 27 fields. The numbers 26 and 27 are not
    // written, so the last field cannot be checked with a plain range.
    QList<int> settingsNumbers = range(0, 25);
    settingsNumbers.append(28);
    EXPECT_EQ(fieldNumbers(BoxValue::object(full)), settingsNumbers);
    EXPECT_EQ(fieldNumbers(BoxValue::object(LocalSettings{})), settingsNumbers) << "absent values are written as null";
    // The nested records are taken out of their optionals without a check, which relies on
    // fullSettings() filling them.
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.itemsFilter)), range(0, 29));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.itemCreationState)), range(0, 9));
    EXPECT_EQ(fieldNumbers(BoxValue::object(full.itemCreationState->itemDraft)), range(0, 8));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.session)), range(0, 8));
    EXPECT_EQ(fieldNumbers(BoxValue::object(PrintingItemState{})), range(0, 1));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.scannedItemsState)), range(0, 1));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.verificationState)), range(0, 6));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.printingFormatState)), range(0, 9));
    EXPECT_EQ(fieldNumbers(BoxValue::object(TokenState{})), range(0, 1));
    EXPECT_EQ(fieldNumbers(BoxValue::object(TableExportColumnConfig{})), range(0, 6));
    EXPECT_EQ(fieldNumbers(BoxValue::object(*full.lastConnectedNiimbotDevice)), range(0, 3));
}

TEST_F(SettingsBoxFormatTest, PrintingFormatStateNumbersItsFieldsOutOfDeclarationOrder)
{
    // The order of declaration starts with printMode, yet its number is 7, while itemsPerPage,
    // declared eighth, has number 4. The frame is shuffled as well, so only a lookup by number
    // puts each value in its place.
    const QByteArray bytes = frame(13, {{4, BoxValue::integer(6)},
                                        {7, BoxValue::object(PrintMode::table)},
                                        {9, BoxValue::flag(true)},
                                        {3, BoxValue::object(LabelSize::small)},
                                        {6, BoxValue::object(PrinterType::niimbot)}});
    const auto state = decode<PrintingFormatState>(bytes);
    EXPECT_EQ(state.itemsPerPage, 6);
    EXPECT_EQ(state.printMode, PrintMode::table);
    EXPECT_TRUE(state.showExpiration);
    EXPECT_EQ(state.labelSize, LabelSize::small);
    EXPECT_EQ(state.printerType, PrinterType::niimbot);
    EXPECT_EQ(state.tableColumnConfig, TableExportColumnConfig{}) << "field 8 missing";
    EXPECT_TRUE(state.showName);
    // The default is 1 here, not zero, so a missing page count still gives one item per page.
    EXPECT_EQ(decode<PrintingFormatState>(frame(13, {})).itemsPerPage, 1) << "field 4 missing";
}

TEST_F(SettingsBoxFormatTest, MissingFieldsReadAsDefaultsAndUnknownNumbersAreSkipped)
{
    EXPECT_EQ(decode<LocalSettings>(frame(0, {})), LocalSettings{}) << "a frame of the count byte 0 alone";
    // Number 40 belongs to no field and is passed over without disturbing those after it. Number
    // 14 sets isSyncEnabled, and a null in 28 counts the same as leaving it out.
    EXPECT_EQ(decode<LocalSettings>(frame(0, {{40, BoxValue::flag(true)}, {14, BoxValue::flag(true)}, {28, BoxValue()}})),
              LocalSettings{.isSyncEnabled = true});
    // Null in place of a field with a default gives the default, not absence.
    EXPECT_EQ(decode<LocalSettings>(frame(0, {{10, BoxValue()}, {17, BoxValue()}})).showSharedInstanceTypeView,
              InstancesTypeViewMode::condensed);

    const auto creation = decode<ItemCreationState>(frame(3, {{8, BoxValue::integer(4)}}));
    EXPECT_EQ(creation, ItemCreationState{.count = 4}) << "lists 4 to 6 read as empty lists, never absent ones";
    EXPECT_EQ(decode<ItemDraft>(frame(4, {})), ItemDraft{});
    EXPECT_EQ(decode<ItemsFilter>(frame(1, {})), ItemsFilter{});
    EXPECT_EQ(decode<VerificationState>(frame(11, {})), VerificationState{});
    EXPECT_EQ(decode<ScannedItemsState>(frame(10, {})), ScannedItemsState{});
    EXPECT_EQ(decode<TableExportColumnConfig>(frame(26, {})), TableExportColumnConfig{});
    // The id and name are given because they are required. Fields 2 and 3 are missing and become 0
    // and false.
    EXPECT_EQ(decode<NiimbotDevice>(frame(27, {{0, BoxValue::text("id")}, {1, BoxValue::text("B21")}})),
              (NiimbotDevice{"id", "B21", 0, false}));
    // Numbers the writer drops the fraction of.
    EXPECT_EQ(decode<PrintingItemState>(frame(8, {{0, BoxValue::number(2.9)}, {1, BoxValue::text("db")}})).count, 2);
}

TEST_F(SettingsBoxFormatTest, RequiredFieldsAndWrongKindsFailAsTypeConversions)
{
    // The fields apart from number 0 hold values of a usable kind, so the failures below come from
    // field 0. Numbers 4 to 6 are left out, as they may be absent.
    const QList<std::pair<quint8, BoxValue>> session{
        {0, BoxValue()},
        {1, BoxValue::dateTime(DateTime())},
        {2, BoxValue::text("")},
        {3, BoxValue::text("u")},
        {7, BoxValue::dateTime(DateTime())},
        {8, BoxValue::dateTime(DateTime())}};
    EXPECT_THROW(decode<Session>(frame(5, session)), BoxTypeConversionError) << "field 0 null";
    // Dropping the first pair leaves field 0 out altogether, which must fail in the same way as a
    // null there.
    EXPECT_THROW(decode<Session>(frame(5, session.mid(1))), BoxTypeConversionError) << "field 0 missing";
    EXPECT_THROW(decode<NiimbotDevice>(frame(27, {{0, BoxValue::text("id")}})), BoxTypeConversionError);
    EXPECT_THROW(decode<PrintingItemState>(frame(8, {{0, BoxValue::integer(1)}})), BoxTypeConversionError);
    // Text is not turned into a flag, even when it spells one.
    EXPECT_THROW(decode<LocalSettings>(frame(0, {{14, BoxValue::text("true")}})), BoxTypeConversionError);
    EXPECT_THROW(decode<LocalSettings>(frame(0, {{5, BoxValue::object(LabelSize::small)}})), BoxTypeConversionError)
        << "a record of another type in a record field";
    // The value 1099511627776 fits the 64-bit integer of the format but not an int. A plain
    // narrowing would keep the low 32 bits and give a count of 0, so the reader has to check the
    // range.
    EXPECT_THROW(decode<PrintingItemState>(frame(8, {{0, BoxValue::integer(1LL << 40)}, {1, BoxValue::text("i")}})), BoxTypeConversionError)
        << "a label count beyond int";
    EXPECT_THROW(decode<ScannedItemsState>(frame(10, {{0, BoxValue::textList({"a"})}})), BoxTypeConversionError);
}

template <typename E>
quint8 byteOf(const BoxAdapterRegistry &adapters, E member)
{
    BoxWriter writer(adapters);
    writer.write(BoxValue::object(member));
    EXPECT_EQ(writer.bytes().size(), 2) << "one tag byte and one member byte, no count byte";
    // Index 0 is the tag, so the member is at index 1.
    return static_cast<quint8>(writer.bytes()[1]);
}

template <typename E>
E memberOf(const BoxAdapterRegistry &adapters, quint8 byte)
{
    // The two bytes are put together by hand, since a byte that stands for no member cannot be had
    // by writing one. For LabelSize, type id 14, the tag is 46.
    QByteArray bytes;
    bytes.append(static_cast<char>(32 + EnumBytes<E>::typeId));
    bytes.append(static_cast<char>(byte));
    BoxReader reader(bytes, adapters);
    return reader.read().toObject<E>();
}

// Every member is written as its position, reads back as itself, and every other byte reads as
// the first member.
template <typename E>
void expectPositionalBytes(const BoxAdapterRegistry &adapters, int typeId)
{
    EXPECT_EQ(EnumBytes<E>::typeId, typeId);
    for (E member : enumValues<E>()) {
        EXPECT_EQ(byteOf(adapters, member), enumIndex(member)) << enumText(member).toStdString();
        EXPECT_EQ(memberOf<E>(adapters, static_cast<quint8>(enumIndex(member))), member);
    }
    // The count is the first byte past the last position: with three members the bytes 0 to 2 are
    // in use and 3 is tried. The check below tries the highest byte, 255.
    EXPECT_EQ(memberOf<E>(adapters, static_cast<quint8>(enumCount<E>())), static_cast<E>(0));
    EXPECT_EQ(memberOf<E>(adapters, 255), static_cast<E>(0));
}

TEST_F(SettingsBoxFormatTest, EnumerationByteTables)
{
    const BoxAdapterRegistry &a = *store.adapters();
    // The numbers are spelled out here and not taken from the adapters, because files already
    // written depend on them.
    expectPositionalBytes<ItemSortField>(a, 2);
    expectPositionalBytes<ItemCreationType>(a, 6);
    expectPositionalBytes<ItemIdEnteringType>(a, 7);
    expectPositionalBytes<ItemInstancesType>(a, 9);
    expectPositionalBytes<VerificationSelectionMode>(a, 12);
    expectPositionalBytes<AppThemeMode>(a, 16);
    expectPositionalBytes<InstancesTypeViewMode>(a, 17);
    expectPositionalBytes<ExpirationFilterPreset>(a, 18);
    expectPositionalBytes<LastModifiedFilterPreset>(a, 20);
    expectPositionalBytes<CountFilterPreset>(a, 21);
    expectPositionalBytes<CreatedFilterPreset>(a, 22);
    expectPositionalBytes<LastPrintedFilterPreset>(a, 23);
    expectPositionalBytes<PrinterType>(a, 24);
    expectPositionalBytes<PrintMode>(a, 25);

    // LabelSize is checked by hand because its unused bytes do not share one fallback: 3 reads as
    // medium, but 7 reads as small.
    EXPECT_EQ(EnumBytes<LabelSize>::typeId, 14);
    EXPECT_EQ(byteOf(a, LabelSize::small), 0);
    EXPECT_EQ(byteOf(a, LabelSize::medium), 1);
    EXPECT_EQ(byteOf(a, LabelSize::square), 2);
    EXPECT_EQ(memberOf<LabelSize>(a, 1), LabelSize::medium);
    EXPECT_EQ(memberOf<LabelSize>(a, 2), LabelSize::square);
    EXPECT_EQ(memberOf<LabelSize>(a, 3), LabelSize::medium);
    EXPECT_EQ(memberOf<LabelSize>(a, 7), LabelSize::small);

    using P = VerificationFilterPreset;
    EXPECT_EQ(EnumBytes<P>::typeId, 19);
    // The bytes are listed one by one so that they stay fixed whatever the order of the members. A
    // stored 8 must go on meaning custom, with the three presets for today, this week and this
    // month after it.
    const QList<std::pair<P, quint8>> table{
        {P::none, 0},
        {P::unverified, 1},
        {P::verifiedLast3Months, 2},
        {P::verifiedLast6Months, 3},
        {P::verifiedLastYear, 4},
        {P::notVerifiedLast3Months, 5},
        {P::notVerifiedLast6Months, 6},
        {P::notVerifiedLastYear, 7},
        {P::custom, 8},
        {P::verifiedToday, 9},
        {P::verifiedThisWeek, 10},
        {P::verifiedThisMonth, 11}};
    // A member added without a row here makes the sizes differ and stops the test, so each new
    // preset must be given a byte.
    ASSERT_EQ(table.size(), static_cast<qsizetype>(enumCount<P>()));
    for (const auto &[member, byte] : table) {
        EXPECT_EQ(byteOf(a, member), byte) << enumText(member).toStdString();
        EXPECT_EQ(memberOf<P>(a, byte), member);
    }
    EXPECT_EQ(memberOf<P>(a, 12), P::none);
}

TEST_F(SettingsBoxFormatTest, TheRegistrarRegistersTheTwentyEightTypeIdsOnce)
{
    // Ids 0 to 27 make the twenty-eight; 28 is the first one free.
    for (int id = 0; id <= 27; ++id)
        EXPECT_TRUE(store.isAdapterRegistered(id)) << id;
    EXPECT_FALSE(store.isAdapterRegistered(28));
    // The fixture has registered the adapters already, so this is the second call and its ids are
    // taken.
    EXPECT_THROW(BoxAdapterRegistrar::registerAdapters(store), BoxError);
}

} // namespace

namespace {

// Damage anywhere in a stored settings record ends in one of the store's failures or a failed
// conversion, never in a crash.
TEST_F(SettingsBoxFormatTest, RandomDamageToASettingsRecordNeverCrashesTheReader)
{
    const QByteArray good = encoded(BoxValue::object(fullSettings()));
    // The fixed seed makes each run damage the same bytes, so a failing round can be repeated.
    std::mt19937 random(4102);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = good;
        if (round % 4 == 0) {
            // Pure noise behind the tag of a random settings type.
            bytes = QByteArray(static_cast<qsizetype>(random() % 48), Qt::Uninitialized);
            // The array starts uninitialized, so it must be filled before it is read. Its length
            // is 0 to 47, which includes a tag with nothing behind it.
            for (char &byte : bytes)
                byte = static_cast<char>(random());
            // The result lies between 32 and 59, the tags of type ids 0 to 27, so an adapter is
            // found and gets to read the noise.
            bytes.prepend(static_cast<char>(32 + random() % 28));
        } else {
            // One to six positions are overwritten. The same position may be drawn twice, or a
            // byte may get its old value, so fewer bytes may really change.
            const int flips = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < flips; ++i)
                bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
            // The new length is at least one byte shorter and may be 0. Round 3 is both
            // overwritten and cut, round 5 is only overwritten.
            if (round % 3 == 0)
                bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        }
        // A round may also decode without an error, for instance when only a letter in a text
        // changed. An exception of some other type is not caught here and fails the test.
        try {
            BoxReader reader(bytes, *store.adapters());
            reader.read();
        } catch (const BoxError &) {
        } catch (const BoxTypeConversionError &) {
        }
    }
}

} // namespace
