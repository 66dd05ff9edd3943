/*
 * Checks the generated identifiers and the random draws beneath them. Ids accepts a RandomSource,
 * so scripted sources make the expected text computable by hand, while the default source is
 * tested for format and spread. ScriptedBytes keeps the inherited uniform() and so exercises its
 * rejection rule; ScriptedDraws replaces uniform() to show which draws randomId() makes.
 */
#include "foundation/ids.h"
#include "foundation/seeded_random_source.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace foundation;

namespace {

// Hands out the given bytes in order, then zeros.
class ScriptedBytes final : public RandomSource {
public:
    explicit ScriptedBytes(std::vector<std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    void fillBytes(std::span<std::uint8_t> out) override
    {
        for (std::uint8_t &byte : out) {
            byte = m_bytes.empty() ? 0 : m_bytes.front();
            if (!m_bytes.empty())
                m_bytes.pop_front();
        }
    }
    std::size_t left() const { return m_bytes.size(); }

private:
    std::deque<std::uint8_t> m_bytes;
};

// Answers the given draws from uniform().
class ScriptedDraws final : public RandomSource {
public:
    explicit ScriptedDraws(std::vector<std::uint32_t> draws) : m_draws(draws.begin(), draws.end()) {}

    void fillBytes(std::span<std::uint8_t>) override { ADD_FAILURE() << "bytes drawn instead of uniform()"; }
    // Uses up one scripted draw per call, so a test must supply at least as many draws as the id
    // has characters.
    std::uint32_t uniform(std::uint32_t bound) override
    {
        EXPECT_EQ(bound, 64u);
        const std::uint32_t draw = m_draws.front();
        m_draws.pop_front();
        return draw;
    }

private:
    std::deque<std::uint32_t> m_draws;
};

} // namespace

TEST(IdsTest, UuidV4HasTheVersionAndVariantBitsAndIsFreshEachTime)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 10'000; ++i) {
        const QString id = Ids::uuidV4();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10'000);

    ScriptedBytes ones(std::vector<std::uint8_t>(16, 0xff));
    // The version digit and the top two variant bits are fixed whatever the source gives: in the
    // ninth byte 0xff becomes 0xbf, and 0x00 becomes 0x80.
    EXPECT_EQ(Ids::uuidV4(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    ScriptedBytes zeros({});
    EXPECT_EQ(Ids::uuidV4(zeros), "00000000-0000-4000-8000-000000000000");
}

TEST(IdsTest, RandomIdDrawsFromTheSixtyFourCharacters)
{
    EXPECT_EQ(Ids::kAlphabet.size(), 64);
    QString all;
    for (int i = 0; i < 200; ++i) {
        const QString id = Ids::randomId(32);
        ASSERT_EQ(id.size(), 32);
        all += id;
    }
    for (QChar c : all)
        ASSERT_TRUE(Ids::kAlphabet.contains(c)) << QString(c).toStdString();
    for (QChar c : Ids::kAlphabet)
        EXPECT_TRUE(all.contains(c)) << QString(c).toStdString(); // 6400 draws miss one with p < 1e-40
    EXPECT_EQ(Ids::randomId(0), "");
    EXPECT_EQ(Ids::randomId(-3), "");
}

TEST(IdsTest, RandomIdFollowsAnInjectedSource)
{
    ScriptedDraws draws({0, 9, 10, 35, 36, 61, 62, 63});
    // Each draw is an index into the alphabet; the script takes the first and last of the digits,
    // small letters and capitals, then the two signs.
    EXPECT_EQ(Ids::randomId(8, draws), "09azAZ_-");

    SeededRandomSource a(42);
    SeededRandomSource b(42);
    const QString first = Ids::randomId(6, a);
    EXPECT_EQ(first, Ids::randomId(6, b));
    EXPECT_EQ(Ids::uuidV4(a), Ids::uuidV4(b));
    EXPECT_NE(first, Ids::randomId(6, a));
}

TEST(IdsTest, UniformRejectsDrawsThatWouldFavourSmallValues)
{
    // 2^32 leaves a remainder of 1 over 3, so the top draw 0xffffffff must be thrown away.
    ScriptedBytes source({0xff, 0xff, 0xff, 0xff, 0x05, 0x00, 0x00, 0x00});
    // The second group of four bytes gives 2 in either byte order, as 5 and 0x05000000 both leave
    // 2 over 3.
    EXPECT_EQ(source.uniform(3), 2u);
    EXPECT_EQ(source.left(), 0u);

    ScriptedBytes untouched({0x01});
    // A bound of 1 has a single possible answer, so no byte is drawn.
    EXPECT_EQ(untouched.uniform(1), 0u);
    EXPECT_EQ(untouched.left(), 1u);

    // Over many secure draws every value of a small range occurs.
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i)
        ++counts[RandomSource::secure().uniform(6)];
    // About 1000 hits are expected per value with a standard deviation near 29, so chance alone
    // will practically not push a count down to 700.
    for (int count : counts)
        EXPECT_GT(count, 700);
}
