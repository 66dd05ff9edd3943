/*
 * Checks whether a label may be moved under a new parent, using a small tree of locations. The
 * helper check() runs the validation and turns its result into a short text, so an expectation
 * reads as one line. The tests cover the answer from the ancestor-descendant table, the walk along
 * the parent links when that table has gaps, parents that already form a cycle, and a look-up that
 * fails.
 */
#include "tovrik/application/use_cases/labels/validate_label_hierarchy.h"

#include "tovrik/application/use_cases/use_case_fixture.h"

#include "foundation/futures.h"

using namespace testsupport;
using namespace tovrik;

namespace {

// Home > Kitchen > Pantry, Tools apart.
class LabelHierarchyCheckTest : public UseCaseFixture {
protected:
    // The base set-up goes first: it provides the database and the Kitchen label that Pantry is
    // placed under.
    void SetUp() override
    {
        UseCaseFixture::SetUp();
        addLabel("pantry", "Pantry", "kitchen");
    }

    // Writes the row directly, past the label use cases, so a test can also store parents that
    // form a cycle. As a QVariant, parentId can be text or SQL null.
    void addLabel(const QString &id, const QString &name, const QVariant &parentId)
    {
        sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
            "VALUES (?, 'location', 0, '#ff000000', ?, ?, '', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
            {id, name, parentId});
    }

    // "unit", or the kind of the failure.
    QString check(const QString &labelId, const std::optional<QString> &parentId, LabelHierarchyRepositoryPtr repository = nullptr)
    {
        // Without a repository of its own, a test gets the fixture's, which reads the real tables.
        const ValidateLabelHierarchy useCase(repository ? repository : hierarchy, useCaseLogger());
        const auto result = await(useCase.call(labelId, parentId).run());
        if (result.isRight())
            return QStringLiteral("unit");
        if (std::dynamic_pointer_cast<const CannotBeOwnParentError>(result.left()))
            return QStringLiteral("own parent");
        // The text names the moved label first and the requested parent second, so a mix-up of the
        // two ids would show.
        if (const auto circular = std::dynamic_pointer_cast<const CircularReferenceError>(result.left()))
            return QStringLiteral("circular %1 under %2").arg(circular->id(), circular->parentId());
        if (std::dynamic_pointer_cast<const ValidationFailedError>(result.left()))
            return QStringLiteral("validation failed");
        // A failure of some other kind gives a text that no test expects, so it cannot pass
        // unnoticed.
        return QStringLiteral("?");
    }
};

TEST_F(LabelHierarchyCheckTest, AnswersEachKindOfMove)
{
    // No parent means a move to the top level, which cannot form a cycle.
    EXPECT_EQ(check("kitchen", std::nullopt), "unit");
    EXPECT_EQ(check("tools", QString("pantry")), "unit");
    // Moving up to an ancestor is allowed: Home is above Pantry, not below it. Only the opposite
    // direction, as in the next two checks, closes a circle.
    EXPECT_EQ(check("pantry", QString("home")), "unit");
    EXPECT_EQ(check("home", QString("pantry")), "circular home under pantry");
    EXPECT_EQ(check("home", QString("kitchen")), "circular home under kitchen");
    EXPECT_TRUE(logLines().contains("Validation failed: circular reference detected (newParent is descendant)"));

    // The list of log lines is compared as a whole below, so the lines of the earlier checks have
    // to go.
    logger->clearHistory();
    EXPECT_EQ(check("kitchen", QString("kitchen")), "own parent");
    EXPECT_EQ(logLines(), (QStringList{"Validating hierarchy: labelId=kitchen, newParentId=kitchen",
                                       "Validation failed: label cannot be its own parent"}));
}

// The ancestor-descendant table is kept by triggers; rows can be missing (an older file, rows
// synced in an odd order). The labels' own parent links still tell that the move makes a cycle.
TEST_F(LabelHierarchyCheckTest, RefusesAMoveUnderADescendantWhenTheClosureRowsAreMissing)
{
    sql("DELETE FROM label_hierarchy");
    // Makes sure the table really answers nothing, so the refusals below can only come from the
    // parent links.
    ASSERT_TRUE(await(hierarchy->getDescendantIds({"home"})).isEmpty());

    // The walk goes up from the new parent: pantry, kitchen, home. It meets the label being moved,
    // so the move is refused. From tools it never meets pantry.
    EXPECT_EQ(check("home", QString("pantry")), "circular home under pantry");
    EXPECT_EQ(check("kitchen", QString("pantry")), "circular kitchen under pantry");
    EXPECT_EQ(check("pantry", QString("tools")), "unit");
}

TEST_F(LabelHierarchyCheckTest, AStoredCycleOfParentsEndsTheWalk)
{
    // x is stored before its parent y exists; together the two rows form a cycle.
    addLabel("x", "X", "y");
    addLabel("y", "Y", "x");
    // Going up from x leads to y and back to x without ever meeting tools. The walk has to stop at
    // a label it has already seen, or this check would never end.
    EXPECT_EQ(check("tools", QString("x")), "unit");
    EXPECT_EQ(check("x", QString("y")), "circular x under y");
}

// Only the look-up of descendants fails; the other two answer with empty lists, so the error can
// have no other source. It arrives as a failed future, not as an exception thrown by the call.
class FailingHierarchy : public LabelHierarchyRepository {
public:
    QFuture<QStringList> getDescendantIds(const QStringList &) const override
    {
        return foundation::failedFuture<QStringList>(std::runtime_error("disk I/O error"));
    }
    QFuture<QStringList> findLabelsWithDescendants(const QString &) const override { return readyFuture(QStringList()); }
    QFuture<QStringList> getParentChainIds(const QString &, int) const override { return readyFuture(QStringList()); }
};

TEST_F(LabelHierarchyCheckTest, AFailingLookUpIsAValidationFailure)
{
    EXPECT_EQ(check("home", QString("tools"), std::make_shared<FailingHierarchy>()), "validation failed");
    // The exception's own text is kept in the log, while the caller sees only the general
    // validation failure.
    EXPECT_TRUE(logLines().contains("Validation error: disk I/O error"));
}

} // namespace
