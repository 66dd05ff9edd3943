#include "account_screens_fixture.h"

#include "tovrik/presentation/app/refused_changes_bar.h"

namespace {

using accounttest::AccountScreenTest;

class SyncNoticesTest : public AccountScreenTest {};

tovrik::RefusedEdit edit(const QString &name, const QString &refusedName = {}) { return {"items", name.toLower(), name, refusedName}; }

// The bar counts edits and names at most three of them as they read now; it says where they were
// undone, or that they will be once the organisation's copy arrives.
TEST_F(SyncNoticesTest, TheRefusedChangesBarNamesTheEditsAndSaysWhereTheyWereUndone)
{
    struct Case {
        const char *shot;
        QList<tovrik::RefusedChanges> refused;
        QString english;
        QString czech;
    };
    QList<tovrik::RefusedEdit> unnamed;
    for (const char *id : {"s1", "s2", "s3", "s4", "s5"})
        unnamed.append({"user_settings", id, {}, {}});
    const QList<Case> cases = {
        {"refused-changes-bar",
         {{{edit("Projector", "Projector REFUSED")}, "Not allowed"}},
         "The server refused 1 change (Projector (rename to “Projector REFUSED” refused)). It was undone on this device.",
         "Server odmítl 1 změnu (Projector (přejmenování na „Projector REFUSED“ odmítnuto)). Na tomto zařízení byla vrácena zpět."},
        {"refusal-kept-history",
         {{{edit("Passport Q2", "Passport Q1")}, "Not allowed"}},
         "The server refused 1 change (Passport Q2 (rename to “Passport Q1” refused)). It was undone on this device.",
         "Server odmítl 1 změnu (Passport Q2 (přejmenování na „Passport Q1“ odmítnuto)). Na tomto zařízení byla vrácena zpět."},
        {"refusal-cascade",
         {{{{"labels", "box", "Box", {}}, {"labels", "shelf", "Shelf", {}}, {"items", "drill", "Drill", {}}}, "Not allowed"}},
         "The server refused 3 changes (Box, Shelf, Drill). They were undone on this device.",
         "Server odmítl 3 změny (Box, Shelf, Drill). Na tomto zařízení byly vráceny zpět."},
        {"refusal-pending",
         {{{edit("Projector P2", "Projector P2")}, "Not allowed", true}},
         "The server refused 1 change (Projector P2 (rename refused)). It will be undone on this device when the organization's copy arrives.",
         "Server odmítl 1 změnu (Projector P2 (přejmenování odmítnuto)). Na tomto zařízení bude vrácena zpět, jakmile dorazí kopie organizace."},
        {nullptr,
         {{{edit("Saw"), edit("Drill"), edit("Shelf"), edit("Box")}, "Not allowed"}},
         "The server refused 4 changes (Saw, Drill, Shelf, …). They were undone on this device.",
         "Server odmítl 4 změny (Saw, Drill, Shelf, …). Na tomto zařízení byly vráceny zpět."},
        {nullptr, {{unnamed, "Not allowed"}}, "The server refused 5 changes. They were undone on this device.",
         "Server odmítl 5 změn. Na tomto zařízení byly vráceny zpět."},
        // One item refused in two transactions of one pass is one change, named as it reads last.
        {nullptr,
         {{{edit("Drill", "Drill 2")}, "Not allowed"}, {{edit("Drill")}, "Not allowed"}},
         "The server refused 1 change (Drill (rename to “Drill 2” refused)). It was undone on this device.",
         "Server odmítl 1 změnu (Drill (přejmenování na „Drill 2“ odmítnuto)). Na tomto zařízení byla vrácena zpět."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tovrik::refusedChangesText(*testsupport::appTexts().as<tovrik::Translations>(), c.refused), c.english);
        EXPECT_EQ(tovrik::refusedChangesText(*czechTexts().as<tovrik::Translations>(), c.refused), c.czech);
    }

    QWidget *view = mount(new QWidget, 1024, 240);
    for (const Case &c : cases) {
        if (!c.shot)
            continue;
        tovrik::showRefusedChanges(view, c.refused.first());
        advance(600);
        ASSERT_EQ(flashBars().size(), 1);
        EXPECT_EQ(flashBars().first()->titleText(), "Changes not saved");
        EXPECT_EQ(flashBars().first()->contentText(), c.english);
        shots(c.shot);
        advance(20000);
        ASSERT_TRUE(flashBars().isEmpty());
    }
}

// Refusals of one upload pass come tens of milliseconds apart: each joins the bar still showing,
// which then counts and names them all, and stays for a reading time per line, not 3 s.
TEST_F(SyncNoticesTest, RefusalsArrivingWhileTheBarShowsJoinItAndItStaysToBeRead)
{
    QWidget *view = mount(new QWidget, 1024, 320);
    const tovrik::RefusedChanges kettle{{edit("New Kettle", "Kettle K2")}, "Not allowed"};
    const tovrik::RefusedChanges teapot{{edit("Teapot", "Teapot T2")}, "Not allowed"};
    const tovrik::RefusedChanges shelves{{{"labels", "box", "Box", {}}, {"labels", "closet", "Closet", {}}}, "Not allowed"};
    QList<QFuture<void>> closed{tovrik::showRefusedChanges(view, kettle)};
    advance(50);
    closed << tovrik::showRefusedChanges(view, teapot);
    advance(600);
    ASSERT_EQ(flashBars().size(), 1);
    EXPECT_EQ(flashBars().first()->contentText(),
              "The server refused 2 changes (New Kettle (rename to “Kettle K2” refused), Teapot (rename to “Teapot T2” refused)). "
              "They were undone on this device.");
    shots("refusals-together-two");
    // In Czech the message takes a line more: the bar grows to hold it.
    setTexts(czechTexts());
    EXPECT_EQ(flashBars().first()->height(), flashBars().first()->heightForWidth(flashBars().first()->width()));
    setTexts(testsupport::appTexts());

    closed << tovrik::showRefusedChanges(view, shelves);
    advance(600);
    ASSERT_EQ(flashBars().size(), 1);
    tovrik_ui::CFlashBar *bar = flashBars().first();
    EXPECT_EQ(bar->contentText(),
              "The server refused 4 changes (New Kettle (rename to “Kettle K2” refused), Teapot (rename to “Teapot T2” refused), "
              "Box, Closet). They were undone on this device.");
    EXPECT_EQ(tovrik::refusalsShowing(view).size(), 3);
    shots("refusals-together-three");

    // Past the 3 s of plain notices it still shows; after a reading time for each line it goes.
    advance(3000);
    ASSERT_EQ(flashBars().size(), 1);
    const int lines = bar->lineCount();
    EXPECT_GE(lines, 4);
    advance(lines * 2000);
    EXPECT_TRUE(flashBars().isEmpty());
    EXPECT_TRUE(tovrik::refusalsShowing(view).isEmpty());
    for (const QFuture<void> &future : closed)
        EXPECT_TRUE(future.isFinished());

    // Once it has gone, the next refusal has a bar of its own.
    tovrik::showRefusedChanges(view, teapot);
    advance(600);
    ASSERT_EQ(flashBars().size(), 1);
    EXPECT_EQ(flashBars().first()->contentText(),
              "The server refused 1 change (Teapot (rename to “Teapot T2” refused)). It was undone on this device.");
}

} // namespace
