/*
 * Checks how item codes are made from a name, as "<stem>-<n>-<two random characters>", or as six
 * random characters when the name yields no stem. Most tests store codes in the fixture's
 * register, ask the generator for new ones and compare the numbers it picked, since the random
 * ending is not part of the expectation. Failures are followed on two levels: the generator throws
 * or fails its future, while the use cases around it log the message and answer an empty list. The
 * last test replaces the register and the random source with scripted ones, so that a collision
 * happens at a known draw and the exact codes can be compared.
 */
#include "tovrik/application/use_cases/item_ids/generate_item_ids.h"
#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/domain/errors/item_id_generation_error.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/repositories/item_id_generation_service_repository_impl.h"
#include "tovrik/infrastructure/repositories/register_fixture.h"

#include "foundation/ids.h"
#include "foundation/seeded_random_source.h"

#include <QRegularExpression>

#include <deque>

using namespace tovrik;
using namespace testsupport;

namespace {

// The numbers of codes "<stem>-<n>-<two random characters>", or -1 for a code of another shape.
QList<int> numbersOf(const QString &stem, const QStringList &codes)
{
    // The stem is escaped so that it matches literally. The number may not begin with 0, so
    // "rice-01-ab" would give -1, while "rice-1-ab" gives 1.
    const QRegularExpression shape("^" + QRegularExpression::escape(stem) + "-([1-9][0-9]*)-[0-9A-Za-z_-]{2}$");
    QList<int> numbers;
    for (const QString &code : codes) {
        const auto match = shape.match(code);
        numbers.append(match.hasMatch() ? match.captured(1).toInt() : -1);
    }
    return numbers;
}

bool isRandomCode(const QString &code) { return QRegularExpression("^[0-9A-Za-z_-]{6}$").match(code).hasMatch(); }

// The message of the ItemIdGenerationError a future failed with.
QString failureOf(QFuture<QStringList> future)
{
    // The future is finished through the event loop before result() is called, because result()
    // blocks the thread and work that needs this loop could then never complete.
    processEventsUntil([&] { return future.isFinished(); });
    try {
        // result() throws the exception stored in the future again here. An error of another type
        // is not caught and fails the test.
        future.result();
    } catch (const ItemIdGenerationError &error) {
        return error.message();
    }
    // Returned when the future succeeded, so that the comparison with an expected message fails
    // readably.
    return "no ItemIdGenerationError";
}

class ItemIdGenerationTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // Works on the same register that storeCodes() writes to, so stored codes count as used
        // for the next request.
        generator = std::make_shared<ItemIdGenerationServiceRepositoryImpl>(repository, logger, random);
    }

    void TearDown() override
    {
        // The generator is let go before the fixture takes down the register it was given.
        generator.reset();
        RegisterFixture::TearDown();
    }

    // Puts one item per code into the register in a single createItems call, each under a fresh
    // id. The long timeout is for the test that stores 10,050 of them.
    void storeCodes(const QStringList &codes)
    {
        QList<Item> items;
        for (const QString &code : codes)
            items.append(item(foundation::Ids::uuidV4(), "Stored " + code, 1, code));
        ASSERT_TRUE(testsupport::await(repository->createItems(items).run(), testsupport::kLargeFixtureTimeoutMs).isRight());
    }

    std::shared_ptr<foundation::SeededRandomSource> random = std::make_shared<foundation::SeededRandomSource>(7);
    std::shared_ptr<ItemIdGenerationServiceRepositoryImpl> generator;
};

TEST_F(ItemIdGenerationTest, NumbersSkipEveryNumberAStoredCodeUses)
{
    // Typed or imported codes, codes handed out by earlier requests, and look-alikes that use no number.
    storeCodes({"milk-1", "milk-3", "tea-1-ab", "tea-2-cd", "Rice-1", "rice-01", "rice-2x", "rice-1a-b", "kuchynsky-nuz-2-Q_"});
    // For milk, 1 and 3 are taken, so three new codes get 2, 4 and 5: gaps are filled before the
    // numbering goes on. The random ending does not free a number, so tea-1-ab and tea-2-cd make
    // tea start at 3. None of the four rice codes uses a number, because of the capital letter,
    // the leading zero, or the letter right after the digit; rice therefore starts at 1.
    const struct {
        QString name;
        QString stem;
        QList<int> numbers;
    } cases[] = {
        {"Milk", "milk", {2, 4, 5}},
        {"Tea", "tea", {3, 4, 5}},
        {"Rice", "rice", {1, 2, 3}},
        {"Kuchyňský nůž!", "kuchynsky-nuz", {1, 3, 4}},
    };
    for (const auto &c : cases) {
        const QStringList codes = testsupport::await(generator->generateUniqueItemIdsFromName(c.name, 3));
        EXPECT_EQ(numbersOf(c.stem, codes), c.numbers) << c.name.toStdString() << ": " << codes.join(' ').toStdString();
    }
    EXPECT_TRUE(logged("ItemIdGenerationRepository.generateUniqueItemIdsFromName: SUCCESS (3 IDs)"));
}

// A name whose first 10,050 numbers are in use, typed or handed out earlier, goes on numbering.
TEST_F(ItemIdGenerationTest, NumberingGoesOnPastTheHighestNumberInUse)
{
    QStringList stored;
    // Odd numbers are stored bare and even ones with an ending, so both shapes must be counted to
    // reach 10,051. It also shows that the limit on one request's amount does not limit how high a
    // number may go.
    for (int n = 1; n <= 10050; ++n)
        stored.append(n % 2 ? QString("chair-%1").arg(n) : QString("chair-%1-ab").arg(n));
    storeCodes(stored);
    const QStringList codes = testsupport::await(generator->generateUniqueItemIdsFromName("Chair", 3));
    EXPECT_EQ(numbersOf("chair", codes), (QList<int>{10051, 10052, 10053})) << codes.join(' ').toStdString();
}

TEST_F(ItemIdGenerationTest, NamesWithoutLettersOrDigitsGetRandomCodes)
{
    // Spaces and a hyphen alone leave no stem either, so " - " must not produce a code that begins
    // with a hyphen and a number.
    for (const QString name : {"", "!!!", " - "}) {
        const QStringList codes = testsupport::await(generator->generateUniqueItemIdsFromName(name, 4));
        ASSERT_EQ(codes.size(), 4);
        for (const QString &code : codes)
            EXPECT_TRUE(isRandomCode(code)) << code.toStdString();
    }
    EXPECT_TRUE(logged("ItemIdGenerationRepository.generateUniqueItemIdsFromName: Empty base name, using random"));
    // generate() answers at once with a plain list, without a future to wait for. The local name
    // hides the fixture's random source from here on.
    const QStringList random = generator->generate(3);
    EXPECT_EQ(random.size(), 3);
    EXPECT_TRUE(std::all_of(random.begin(), random.end(), isRandomCode));
}

TEST_F(ItemIdGenerationTest, InvalidAmountsAndTheCapFailWithTheirMessages)
{
    EXPECT_EQ(failureOf(generator->generateUniqueItemIdsFromName("Milk", 0)), QString("Amount must be positive, got: 0"));
    EXPECT_EQ(failureOf(generator->generateUniqueItemIdsFromName("Milk", -1)), QString("Amount must be positive, got: -1"));
    // 10001 is refused as a whole: the caller gets the failure and no shorter list.
    EXPECT_EQ(failureOf(generator->generateUniqueItemIdsFromName("Milk", 10001)), QString("Failed to generate 10001 unique IDs for \"Milk\""));
    EXPECT_TRUE(logged("ItemIdGenerationRepository: Failed to generate enough unique IDs"));
    // Here the error is thrown by the call itself, whereas the name-based requests above deliver
    // theirs through the future.
    EXPECT_THROW(generator->generate(0), InvalidAmountError);

    // Through the use cases a failure is logged and answers no codes.
    const auto logging = std::make_shared<LoggingServiceImpl>(logger);
    const GenerateUniqueItemIdsFromName fromName(generator, logging);
    EXPECT_TRUE(testsupport::await(fromName.call("Milk", 0)).isEmpty());
    EXPECT_TRUE(logged("Failed to generate item IDs: ItemIdGenerationError: Amount must be positive, got: 0"));
    EXPECT_TRUE(testsupport::await(fromName.call("Milk", 10001)).isEmpty());
    EXPECT_TRUE(logged("Failed to generate item IDs: ItemIdGenerationError: Failed to generate 10001 unique IDs for \"Milk\""));
    // The refused requests used up no numbers, so the first successful one still begins at 1.
    EXPECT_EQ(numbersOf("milk", testsupport::await(fromName.call("Milk", 2))), (QList<int>{1, 2}));
    EXPECT_TRUE(logged("Generate unique item IDs from name: \"Milk\", amount: 2"));

    const GenerateItemIds random(generator, logging);
    EXPECT_EQ(random.call(2).size(), 2);
    // The exception of generate() does not get past the use case; the caller sees an empty list.
    EXPECT_TRUE(random.call(-5).isEmpty());
}

// A name is user text: what it holds is logged as it is, never read as a place for the next value.
TEST_F(ItemIdGenerationTest, ANameHoldingPlaceMarkersIsLoggedIntact)
{
    // Chained QString::arg calls would go wrong with this name: once it is inserted, its own %1 is
    // the lowest marker left, so the next arg(3) would turn it into "Filter 3 pack".
    const GenerateUniqueItemIdsFromName fromName(generator, std::make_shared<LoggingServiceImpl>(logger));
    EXPECT_EQ(testsupport::await(fromName.call("Filter %1 pack", 3)).size(), 3);
    EXPECT_TRUE(logged("Generate unique item IDs from name: \"Filter %1 pack\", amount: 3"));
    EXPECT_TRUE(logged("ItemIdGenerationRepository.generateUniqueItemIdsFromName(Filter %1 pack, 3)"));
}

// Answers the characters of the alphabet at the scripted positions, then position 0.
class ScriptedRandomSource : public foundation::RandomSource {
public:
    explicit ScriptedRandomSource(std::deque<std::uint32_t> draws) : m_draws(std::move(draws)) {}
    void fillBytes(std::span<std::uint8_t> bytes) override { std::fill(bytes.begin(), bytes.end(), 0); }
    // The bound is ignored, so the scripted positions must themselves lie within the alphabet.
    std::uint32_t uniform(std::uint32_t) override
    {
        if (m_draws.empty())
            return 0;
        const std::uint32_t draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }

private:
    std::deque<std::uint32_t> m_draws;
};

// A register in which "milk-1-aa" turns up between the two reads of a request.
class RacingItems : public ItemsRepository {
public:
    foundation::TaskEither<RepositoryErrorPtr, Item> createItem(const Item &, const HistoryOf<Item> &) const override { return unused<Item>(); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItems(const QList<Item> &) const override { return unused<QList<Item>>(); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItemsWithDefinedOrganization(const QList<Item> &) const override
    {
        return unused<QList<Item>>();
    }
    foundation::TaskEither<RepositoryErrorPtr, Item> updateItem(const Item &, const HistoryOf<Item> &) const override { return unused<Item>(); }
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> bulkUpdateItems(const QList<Item> &, const HistoryOf<QList<Item>> &) const override { return unused<QList<Item>>(); }
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> deleteItem(const QString &, const HistoryOf<foundation::Unit> &) const override { return unused<foundation::Unit>(); }
    foundation::TaskEither<RepositoryErrorPtr, int> bulkDeleteItems(const QStringList &, const HistoryOf<int> &) const override { return unused<int>(); }
    foundation::Stream<std::optional<Item>> watchItem(const QString &) const override { return foundation::Stream<std::optional<Item>>::value({}); }
    // The first read, for codes with the stem, finds nothing, so numbering starts at 1.
    foundation::Stream<QStringList> watchItemCodesStartingWith(const QString &) const override { return foundation::Stream<QStringList>::value({}); }
    // The second read asks for the finished codes by itemIds. It reports a stored item just when
    // "milk-1-aa" is among them, which is how the code seems to have appeared in the meantime.
    foundation::Stream<QList<Item>> watchItems(const std::optional<ItemsFilter> &filter) const override
    {
        QList<Item> stored;
        if (filter && filter->itemIds && filter->itemIds->contains("milk-1-aa"))
            stored.append(item("x", "Milk", 1, "milk-1-aa"));
        return foundation::Stream<QList<Item>>::value(stored);
    }

private:
    // Answer for the methods a request has no need of. It is an error and not an empty success, so
    // an unexpected write would not pass as done.
    template <typename T>
    static foundation::TaskEither<RepositoryErrorPtr, T> unused()
    {
        return foundation::leftTask<RepositoryErrorPtr, T>(std::make_shared<OrganizationNotFoundError>());
    }
};

// Draws 10, 10 make milk-1-aa and 10, 11 make milk-2-ab. The second read reports the first as
// stored, so it alone draws again, 11, 11, and becomes milk-1-bb. It keeps its number and its
// place in the list, and the other code stays unchanged.
TEST(ItemIdGenerationCollision, AFinalCodeAlreadyStoredGetsNewRandomCharacters)
{
    // "a" is position 10 of the alphabet, "b" position 11.
    const auto random = std::make_shared<ScriptedRandomSource>(std::deque<std::uint32_t>{10, 10, 10, 11, 11, 11});
    ItemIdGenerationServiceRepositoryImpl generator(std::make_shared<RacingItems>(), quietLogger(), random);
    EXPECT_EQ(testsupport::await(generator.generateUniqueItemIdsFromName("Milk", 2)), (QStringList{"milk-1-bb", "milk-2-ab"}));
}

} // namespace
