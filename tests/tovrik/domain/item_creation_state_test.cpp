/*
 * Checks how the state of an item creation form turns into the drafts to be created. A code is
 * resolved for a position first, the creation type and marking then decide how many drafts come
 * out and which count they carry, and validity depends on both the drafts and their number.
 * Expected drafts are reduced to code, count and marking so that the tables stay readable, and a
 * separate comparison covers the remaining fields. The last test fixes the JSON form.
 */
#include "domain_test_support.h"

#include "tovrik/domain/drafts/item_creation_state.h"

#include "foundation/fake_clock.h"

#include <vector>

using namespace tovrik;
using namespace domain_test;

namespace {

// Sets the name alone; where a draft keeps its own count, the tables below therefore expect 1.
const ItemDraft milk{.name = QStringLiteral("Milk")};

// An empty text stays in the list as a slot of its own, so the codes after it keep their
// positions.
QStringList list(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// The code, count and marking of every draft, in order.
struct DraftShape {
    QString itemId;
    qint64 count;
    ItemInstancesType instancesType;
    friend bool operator==(const DraftShape &, const DraftShape &) = default;
    // GoogleTest finds this function through argument-dependent lookup and uses it to print
    // readable drafts when a comparison fails.
    friend void PrintTo(const DraftShape &d, std::ostream *os)
    {
        *os << d.itemId.toStdString() << " x" << d.count << ' ' << enumName(d.instancesType).toStdString();
    }
};

std::vector<DraftShape> shapes(const QList<ItemDraft> &drafts)
{
    std::vector<DraftShape> result;
    for (const ItemDraft &draft : drafts)
        result.push_back({draft.itemId.value_or(QStringLiteral("<none>")), draft.count, draft.instancesType});
    return result;
}

} // namespace

// Position 0 has an empty entered code and falls back to g1; at position 1 the entered B wins over
// g2; position 2 lies past the end of both lists and gives nullopt.
TEST(ItemCreationStateTest, ResolvesEachPositionEnteredCodeFirst)
{
    const ItemCreationState state{.itemIds = list({"", "B"}), .generatedItemIds = list({"g1", "g2"})};
    EXPECT_EQ(state.resolveItemId(0), QStringLiteral("g1"));
    EXPECT_EQ(state.resolveItemId(1), QStringLiteral("B"));
    EXPECT_EQ(state.resolveItemId(2), std::nullopt);
}

TEST(ItemCreationStateTest, ExpansionIntoDraftsTable)
{
    using CT = ItemCreationType;
    using IT = ItemInstancesType;
    const IT independent = IT::independent;
    const IT shared = IT::shared;
    struct Case {
        const char *what;
        ItemCreationState state;
        std::vector<DraftShape> drafts;
    };
    // The draft's own count of 3 differs from the form's count in the duplicate rows, which shows
    // which of the two ends up in the result.
    const ItemDraft modelOfThree = milk.copyWith({.count = 3});
    // The form's count has two meanings. With one code per piece it is the number of positions
    // tried, and positions without a code yield nothing: slots "", X, "" with g1, g2 and count 3
    // give g1 and X. Otherwise it becomes the count of a single draft, which needs a code at
    // position 0; a B at position 1 is not used instead. Type one gives an independent draft even
    // when the form says shared. Count 0 therefore yields no drafts in the first way and one draft
    // of count 0 in the second.
    const std::vector<Case> cases = {
        {"multiple, one code per piece, only the first entered",
         {.itemDraft = milk, .itemCreationType = CT::multiple, .itemInstancesType = independent, .itemIds = list({"A"}), .count = 3},
         {{QStringLiteral("A"), 1, independent}}},
        {"multiple, one code per piece, three generated codes keep the draft's count",
         {.itemDraft = modelOfThree, .itemCreationType = CT::multiple, .itemInstancesType = independent,
          .generatedItemIds = list({"a-1-xy", "a-2-zq", "a-3-k_"}), .count = 3},
         {{QStringLiteral("a-1-xy"), 3, independent}, {QStringLiteral("a-2-zq"), 3, independent}, {QStringLiteral("a-3-k_"), 3, independent}}},
        {"multiple, entered codes win position by position, gaps skipped",
         {.itemDraft = milk, .itemCreationType = CT::multiple, .itemInstancesType = independent,
          .itemIds = list({"", "X", ""}), .generatedItemIds = list({"g1", "g2"}), .count = 3},
         {{QStringLiteral("g1"), 1, independent}, {QStringLiteral("X"), 1, independent}}},
        {"multiple, shared: one draft of the whole count",
         {.itemDraft = milk, .itemCreationType = CT::multiple, .itemInstancesType = shared, .itemIds = list({"S"}), .count = 5},
         {{QStringLiteral("S"), 5, shared}}},
        {"one with shared marking: one independent draft of the record's count",
         {.itemDraft = milk, .itemCreationType = CT::one, .itemInstancesType = shared, .itemIds = list({"O"}), .count = 2},
         {{QStringLiteral("O"), 2, independent}}},
        {"duplicate, shared",
         {.itemDraft = modelOfThree, .itemCreationType = CT::duplicate, .itemInstancesType = shared, .generatedItemIds = list({"D"}), .count = 4},
         {{QStringLiteral("D"), 4, shared}}},
        {"duplicate, one code per piece",
         {.itemDraft = modelOfThree, .itemCreationType = CT::duplicate, .itemInstancesType = independent,
          .generatedItemIds = list({"D1", "D2"}), .count = 2},
         {{QStringLiteral("D1"), 3, independent}, {QStringLiteral("D2"), 3, independent}}},
        {"no code at position 0", {.itemDraft = milk, .itemIds = list({"", "B"})}, {}},
        {"count 0 with one code per piece", {.itemDraft = milk, .itemCreationType = CT::multiple,
          .itemInstancesType = independent, .itemIds = list({"A"}), .count = 0}, {}},
        {"count 0 with one", {.itemDraft = milk, .itemIds = list({"A"}), .count = 0}, {{QStringLiteral("A"), 0, independent}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ItemDraft> drafts = c.state.toItemDrafts();
        // Comparing the whole vectors checks the number and the order of the drafts too. The loop
        // after it puts code, count and marking back to the form's values, so a difference left
        // over can only come from another field.
        EXPECT_EQ(shapes(drafts), c.drafts);
        // Nothing else of the draft changes.
        for (const ItemDraft &draft : drafts)
            EXPECT_EQ(draft.copyWith({.itemId = c.state.itemDraft.itemId, .count = c.state.itemDraft.count,
                                      .instancesType = c.state.itemDraft.instancesType}),
                      c.state.itemDraft);
    }
}

// A form that yields no draft would "create" nothing and report success: it is not valid.
TEST(ItemCreationStateTest, ValidOnlyWhenItYieldsDrafts)
{
    const foundation::FakeClock clock(local(2024, 6, 12, 15, 0));
    const ItemCreationState defaults;
    EXPECT_EQ(defaults.itemDraft, ItemDraft{});
    EXPECT_EQ(defaults.itemInstancesType, ItemInstancesType::shared);
    EXPECT_EQ(defaults.itemsSelectionFilter, ItemsFilter{});
    // The untouched form has neither a usable draft nor a code, so it must not pass.
    EXPECT_FALSE(defaults.isValid(clock));

    struct Case {
        const char *what;
        ItemCreationState state;
        bool valid;
    };
    // Two conditions have to hold together: at least one draft must come out, and the draft must
    // be valid. The name "ab" fails although a code is present, and empty slots fail although Milk
    // is fine. The form's count of -1 goes into the single draft and makes it invalid, whereas
    // count 0 with one code per piece fails because no position is tried.
    const std::vector<Case> cases = {
        {"one entered code", {.itemDraft = milk, .itemIds = list({"A"})}, true},
        {"only empty code slots", {.itemDraft = milk, .itemIds = list({""})}, false},
        {"all slots empty, many pieces", {.itemDraft = milk, .itemCreationType = ItemCreationType::multiple,
          .itemInstancesType = ItemInstancesType::independent, .itemIds = list({"", "", ""}), .count = 3}, false},
        {"a generated code", {.itemDraft = milk, .generatedItemIds = list({"g"})}, true},
        {"invalid draft with a code", {.itemDraft = ItemDraft{.name = QStringLiteral("ab")}, .itemIds = list({"A"})}, false},
        {"one code per piece, count 0", {.itemDraft = milk, .itemCreationType = ItemCreationType::multiple,
          .itemInstancesType = ItemInstancesType::independent, .itemIds = list({"A"}), .count = 0}, false},
        {"negative count would make an invalid item", {.itemDraft = milk, .itemIds = list({"A"}), .count = -1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.state.isValid(clock), c.valid);
    }
}

TEST(ItemCreationStateTest, JsonNamesEnumerationsAndNestsRecords)
{
    const ItemCreationState state{.itemDraft = milk, .itemIds = list({"A"}), .tagIds = list({"t1"})};
    const Json json = state.toJson();
    // The three enumeration values were not set above, so these lines pin the defaults along with
    // their spelling as bare names.
    EXPECT_EQ(json["itemCreationType"], "one");
    EXPECT_EQ(json["itemInstancesType"], "shared");
    EXPECT_EQ(json["itemIdEnteringType"], "manual");
    EXPECT_EQ(json["itemIds"], Json::array({"A"}));
    EXPECT_EQ(json["itemDraft"]["name"], "Milk");
    // A missing optional is written as a null entry and not left out.
    EXPECT_TRUE(json["duplicateItemId"].is_null());
    // Adding a field to or removing one from the filter's JSON changes this number, so it must be
    // updated along with the filter.
    EXPECT_EQ(json["itemsSelectionFilter"].size(), 30u);
    // Keys keep the order in which they are written; an object sorted by name would begin with
    // duplicateItemId.
    EXPECT_EQ(json.begin().key(), "itemDraft");
}
