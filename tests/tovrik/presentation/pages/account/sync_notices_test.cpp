#include "account_screens_fixture.h"

#include "tovrik/presentation/app/refused_changes_bar.h"

namespace {

using accounttest::AccountScreenTest;

class SyncNoticesTest : public AccountScreenTest {};

// The bar counts edits and names at most three of them; it says where they were undone.
TEST_F(SyncNoticesTest, TheRefusedChangesBarNamesTheEditsAndSaysTheyWereUndoneHere)
{
    struct Case {
        tovrik::RefusedChanges refused;
        QString english;
        QString czech;
    };
    const QList<Case> cases = {
        {{1, {"Projector REFUSED"}, "Not allowed"},
         "The server refused 1 change (Projector REFUSED). It was undone on this device.",
         "Server odmítl 1 změnu (Projector REFUSED). Na tomto zařízení byla vrácena zpět."},
        {{4, {"Saw", "Drill", "Shelf", "Box"}, "Not allowed"},
         "The server refused 4 changes (Saw, Drill, Shelf, …). They were undone on this device.",
         "Server odmítl 4 změny (Saw, Drill, Shelf, …). Na tomto zařízení byly vráceny zpět."},
        {{5, {}, "Not allowed"}, "The server refused 5 changes. They were undone on this device.",
         "Server odmítl 5 změn. Na tomto zařízení byly vráceny zpět."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tovrik::refusedChangesText(*testsupport::appTexts().as<tovrik::Translations>(), {c.refused}), c.english);
        EXPECT_EQ(tovrik::refusedChangesText(*czechTexts().as<tovrik::Translations>(), {c.refused}), c.czech);
    }

    QWidget *view = mount(new QWidget, 1024, 240);
    tovrik::showRefusedChanges(view, cases.first().refused);
    advance(600);
    ASSERT_EQ(flashBars().size(), 1);
    EXPECT_EQ(flashBars().first()->titleText(), "Changes not saved");
    EXPECT_EQ(flashBars().first()->contentText(), cases.first().english);
    shots("refused-changes-bar");
}

} // namespace
