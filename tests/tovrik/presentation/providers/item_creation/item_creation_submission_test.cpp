/*
 * Presses the create button of the item form by running submitItemCreation against a provider
 * container, then checks the outcome, the flash bars, the feedback, the database rows and the form
 * state left behind. A test fills the draft through form(), calls press() and reads the form's
 * window for rejections and the navigator's for reports made after the form closed. Waits run on
 * fake time while the database answers on real threads, so press() alternates between the two. The
 * recorded bars, closes and writes live in the fixture and carry over from one press to the next
 * within a test.
 */
#include "item_creation_fixture.h"
#include "tovrik/presentation/app_texts.h"

#include "tovrik/i18n/app_locale.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/item_creation_validation.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include <QWidget>

namespace creationtest {
namespace {

using tovrik_ui::CFlashBar;

// The create button of the form: the form and the navigator are two windows, so that the bars
// of each can be told apart.
class SubmissionTest : public CreationFixture {
protected:
    // Takes the stored settings as a parameter so that a derived fixture can start the container
    // in another mode, as the synced tests below do.
    explicit SubmissionTest(const LocalSettings &stored = {}) : CreationFixture(stored) {}

    void SetUp() override
    {
        CreationFixture::SetUp();
        formView = std::make_unique<QWidget>();
        navigator = std::make_unique<QWidget>();
        formView->resize(400, 600);
        navigator->resize(400, 600);
        texts = container->read(translationsProvider);
        // The form shows the submitted flag while it is open.
        formStateWatch = container->listen(formStateProvider, [](const bool &) {});
        // The lookups of entered codes watch the register: let them answer.
        container->read(watchItemWithLabelsProvider);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the watch and both windows go before the base fixture is torn
        // down, so nothing made here outlasts it.
        formStateWatch.close();
        formView.reset();
        navigator.reset();
        CreationFixture::TearDown();
    }

    // Built anew for a press, with lambdas that capture this, so the fixture must outlive the
    // submission. close only records: it copies the number of creating writes made so far, which
    // lets a test tell whether the form closed before or after the items were written.
    // feedbackView reads navigatorGone when it is called, so a test can take the view away and see
    // what the submission does with a null one.
    ItemCreationSubmitHost host()
    {
        return ItemCreationSubmitHost{
            .form = formView.get(),
            .close = [this] { closedAfterWrites = scripted ? scripted->creatingWrites : 0; ++closes; },
            .feedbackView = [this] { return navigatorGone ? nullptr : navigator.get(); },
        };
    }
    // Presses create and runs fake time until the outcome (the 500 ms wait included).
    ItemCreationSubmitOutcome press()
    {
        // The loop below gives up after 40 steps of 100 ms, which is 4 s of fake time, so a
        // submission that hangs fails the test instead of blocking it.
        QFuture<ItemCreationSubmitOutcome> outcome = submitItemCreation(*container, host());
        // Fake time for the waits, real time for the database's threads.
        for (int step = 0; step < 40 && !outcome.isFinished(); ++step) {
            advance(100ms);
            testsupport::processEventsUntil([&outcome] { return outcome.isFinished(); }, 50);
        }
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(outcome.isFinished());
        // The success bar waits for its labels and the next frame.
        testsupport::processEventsUntil([] { return false; }, 100);
        // QFuture::result() blocks until there is a result, so an unfinished submission is
        // answered with stopped instead of being asked.
        return outcome.isFinished() ? outcome.result() : ItemCreationSubmitOutcome::stopped;
    }
    // Bars from an earlier press stay in the list for as long as the window holds them; a test
    // that presses twice has to delete them or allow for them.
    static QStringList bars(QWidget *window)
    {
        QStringList shown;
        for (CFlashBar *bar : window->findChildren<CFlashBar *>())
            shown << bar->config().content.fixedText();
        return shown;
    }
    // Flattens the details into lines such as "Count: 3" without saying which bar a line came
    // from, so it suits a window that holds one bar.
    static QStringList details(QWidget *window)
    {
        QStringList shown;
        for (CFlashBar *bar : window->findChildren<CFlashBar *>())
            for (const tovrik_ui::CFlashBarDetail &detail : bar->config().details)
                shown << detail.label.fixedText() + ": " + detail.value.fixedText();
        return shown;
    }
    // Reads the table directly, so the result does not depend on the providers under test. Only
    // the four selected columns are filled in; other fields of the returned items keep their
    // defaults and should not be compared.
    QList<Item> itemsNamed(const QString &name)
    {
        QList<Item> found;
        for (const auto &row : testsupport::await(reg.database->getAll(QStringLiteral("SELECT id, name, count, itemId FROM items WHERE name = ? "
                                                                                       "ORDER BY itemId"),
                                                                        {name}))) {
            Item item;
            item.id = row["id"].toString();
            item.name = row["name"].toString();
            item.count = row["count"].toLongLong();
            item.itemId = row["itemId"].toString();
            found << item;
        }
        return found;
    }

    std::unique_ptr<QWidget> formView;
    std::unique_ptr<QWidget> navigator;
    TranslationsPtr texts;
    foundation::ProviderSubscription formStateWatch;
    bool navigatorGone = false;
    int closes = 0;
    // Stays -1 until close runs, which keeps "not closed" apart from 0, "closed before a creating
    // write".
    int closedAfterWrites = -1;
};

TEST_F(SubmissionTest, ARejectedPressShowsItsBarsInOrderAndMarksTheForm)
{
    // Stored without going through the form, so that the code typed below collides with an item
    // already in the register.
    const ItemCreationState stored{.itemDraft = ItemDraft{.name = QStringLiteral("Drill")}, .itemIds = {QStringLiteral("TAKEN")}};
    ASSERT_TRUE(testsupport::await(createItemsFromCreationState(*container, stored)).succeeded());

    // Two pieces with one code that an item already carries, and no name.
    form().updateItemCreationType(ItemCreationType::multiple);
    // Independent pieces carry a code each, so a count of 2 gives the indices 0 and 1 filled
    // below. Both get TAKEN, which breaks two rules at once: the codes differ within the form, and
    // none is in the register.
    form().updateItemInstancesType(ItemInstancesType::independent);
    form().updateCount(2);
    form().updateItemIdAtIndex(QStringLiteral("TAKEN"), 0);
    form().updateItemIdAtIndex(QStringLiteral("TAKEN"), 1);
    // The register is looked up asynchronously; a press before the answer could miss the second of
    // the expected bars.
    testsupport::processEventsUntil([this] { return container->read(itemCreationValidationProvider).hasDuplicates; }, 2000);

    EXPECT_EQ(press(), ItemCreationSubmitOutcome::rejected);
    // The lists are compared in order: the clash within the form, then the clash with the
    // register, then the missing name.
    EXPECT_EQ(bars(formView.get()), (QStringList{texts->allPiecesIdsAreUnique(), texts->inTheApplicationAlreadyIsAnItemWIthThisCode(),
                                                 texts->validationItemNameRequired()}));
    // The submitted flag stays set after a rejection, so the open form can go on marking its
    // fields.
    EXPECT_TRUE(container->read(formStateProvider));
    EXPECT_EQ(takeFeedback(), QStringList()) << "no sound on this path";
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(bars(navigator.get()).isEmpty());

    // A two-character name blocks with its error line alone.
    form().updateCount(1);
    form().updateItemIdAtIndex(QStringLiteral("NEW"), 0);
    form().updateItemName(QStringLiteral("ab"));
    testsupport::processEventsUntil([this] { return !container->read(itemCreationValidationProvider).hasDuplicates; }, 2000);
    // Removes the three bars of the first press at once; otherwise the check for no bars would
    // find the old ones.
    qDeleteAll(formView->findChildren<CFlashBar *>());
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::rejected);
    EXPECT_TRUE(bars(formView.get()).isEmpty());
}

TEST_F(SubmissionTest, CreatesClosedAfter500msReportsWhatWasCreatedAndResets)
{
    const QString garage = storeLabel("loc", "Garage", LabelType::location);
    const QStringList tags{storeLabel("t-red", "Red", LabelType::tag), storeLabel("t-blue", "Blue", LabelType::tag)};
    // Any offset other than zero will do: it makes the reset to 0.0 checked at the end visible.
    container->notifier(createItemsScrollOffsetProvider).setState(640.0);
    form().updateItemName(QStringLiteral("Jam"));
    form().updateItemCreationType(ItemCreationType::multiple);
    // Without independent instances the three pieces are one row with a count of 3, not three
    // rows.
    form().updateCount(3);
    form().updatemItemLocationId(garage);
    form().updateTagIds(tags);

    // No fake time has passed since the name was typed, so the code has to be obtained during the
    // press itself.
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::created);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closedAfterWrites, 0) << "the form closes before the items exist";
    EXPECT_EQ(scripted->creatingWrites, 1) << "items and tag links in one write";
    const QList<Item> jam = itemsNamed("Jam");
    ASSERT_EQ(jam.size(), 1);
    EXPECT_EQ(jam.first().count, 3);
    EXPECT_EQ(jam.first().itemId, "JAM-1") << "the code suggested for the name, asked for at once";
    // Blue comes before red although red was entered first; the bar below lists the tags in the
    // same order.
    EXPECT_EQ(reg.tagIds(jam.first().id), (QStringList{"t-blue", "t-red"}));

    EXPECT_EQ(takeFeedback(), (QStringList{"audio/confirm.wav", "120ms"}));
    EXPECT_EQ(bars(navigator.get()), QStringList{"Jam"});
    EXPECT_EQ(details(navigator.get()), (QStringList{"Count: 3", "Location: Garage", "Tags: Blue, Red"}));
    EXPECT_TRUE(bars(formView.get()).isEmpty());
    EXPECT_EQ(state(), ItemCreationState{});
    // The state in memory is compared directly, but its stored copy is written asynchronously and
    // has to be waited for.
    EXPECT_TRUE(storedBecomes(ItemCreationState{}));
    EXPECT_EQ(container->read(createItemsScrollOffsetProvider), 0.0);
}

TEST_F(SubmissionTest, PiecesAddedJustBeforeTheCreateAreAllCreatedAndCounted)
{
    form().updateItemName(QStringLiteral("Laptop"));
    advance(300ms);
    form().updateItemCreationType(ItemCreationType::multiple);
    form().updateItemInstancesType(ItemInstancesType::independent);
    form().updateCount(5); // and create at once, before the suggestions for 5 pieces
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::created);
    // Independent pieces are a row each: five rows here, where the jam above was one row with a
    // count of 3.
    EXPECT_EQ(itemsNamed("Laptop").size(), 5);
    EXPECT_EQ(details(navigator.get()), QStringList{"Count: 5"});
}

TEST_F(SubmissionTest, APieceWithoutACodeCreatesNothing)
{
    // Five pieces are asked for, the generator is limited to 3 and the last piece is typed by hand
    // at index 4, so 3 + 1 = 4 codes leave one piece without.
    generator->limit = 3;
    form().updateItemName(QStringLiteral("Chair"));
    form().updateItemCreationType(ItemCreationType::multiple);
    form().updateItemInstancesType(ItemInstancesType::independent);
    form().updateCount(5);
    form().updateItemIdAtIndex(QStringLiteral("CH-5"), 4);
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::rejected);
    EXPECT_EQ(bars(formView.get()), QStringList{texts->validationItemIdRequired()});
    // The four pieces that do have a code are not written either: a rejection comes before the
    // first write.
    EXPECT_EQ(scripted->creatingWrites, 0);
    EXPECT_FALSE(container->read(itemCreationValidationProvider).isValid);
}

TEST_F(SubmissionTest, AnExpirationOfTodayPassesYesterdaysIsRefused)
{
    form().updateItemName(QStringLiteral("Milk"));
    form().updateExpirationDate(clock->now().startOfDay().addDays(-1));
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::rejected);
    EXPECT_EQ(bars(formView.get()), QStringList{texts->validationExpirationDateInvalid()});

    // The date page's untouched "now" a moment later is still today.
    form().updateExpirationDate(clock->now());
    // The chosen date now lies a minute before the clock. Comparing instants would refuse it;
    // comparing days lets it through.
    advance(1min);
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::created);
    EXPECT_EQ(itemsNamed("Milk").size(), 1);
}

TEST_F(SubmissionTest, AFailedCreationReportsOnTheNavigatorAndKeepsTheEntries)
{
    form().updateItemName(QStringLiteral("Vice"));
    advance(300ms);
    scripted->failCreation = std::make_shared<OrganizationNotFoundError>();
    // Copied after the 300 ms, so whatever the form filled in by itself during that time is also
    // part of what must survive the failure.
    const ItemCreationState entered = state();
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::failed);
    const auto failureBars = navigator->findChildren<CFlashBar *>();
    // Fatal, because the next check indexes the first bar.
    ASSERT_EQ(failureBars.size(), 1);
    // An error without a description says its title as the bar's message.
    EXPECT_EQ(failureBars[0]->config().content.resolve(testsupport::appTexts()), OrganizationNotFoundError().errorMessage(*texts).title());
    EXPECT_EQ(takeFeedback(), (QStringList{"audio/invalid.mp3", "300ms"}));
    EXPECT_EQ(state(), entered);

    // Without a view for the outcome nothing is shown and nothing reset.
    scripted->failCreation.reset();
    navigatorGone = true;
    // The write itself succeeds here; only the report and the reset are left out, so the entries
    // remain although the item exists.
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::createdUnseen);
    EXPECT_EQ(state(), entered);
    EXPECT_EQ(takeFeedback(), QStringList());
    // The one row comes from the second press; the failed one left nothing behind.
    EXPECT_EQ(itemsNamed("Vice").size(), 1);
}

// Synced mode with no organisation chosen.
class SyncedSubmissionTest : public SubmissionTest {
protected:
    // The settings are built in a lambda called on the spot because the base constructor needs
    // them complete, before SetUp runs.
    SyncedSubmissionTest() : SubmissionTest([] {
        LocalSettings s;
        s.isSyncEnabled = true;
        return s;
    }()) {}
};

TEST_F(SyncedSubmissionTest, WithoutAnOrganizationNothingIsCreatable)
{
    form().updateItemName(QStringLiteral("Saw"));
    // Name and code are both given, so the organisation is the one thing missing and the single
    // bar below can have no other cause.
    form().updateFirstItemId(QStringLiteral("SAW-1"));
    EXPECT_FALSE(container->read(itemCreationValidationProvider).isValid);
    EXPECT_EQ(press(), ItemCreationSubmitOutcome::rejected);
    EXPECT_EQ(bars(formView.get()), QStringList{texts->pleaseSelectAnOrganization()});
    EXPECT_EQ(closes, 0);
}

TEST(ItemIdsUniquenessTest, ComparesNonEmptyCodesExactly)
{
    struct Case {
        QStringList codes;
        bool unique;
    };
    // Empty codes are skipped, so two blank pieces do not clash; case matters, so A and a differ;
    // and a repeat is found even when another code stands between the two.
    const QList<Case> cases{
        {{"A", "", "A"}, false}, {{"A", "", ""}, true}, {{"A", "a"}, true}, {{}, true}, {{"", ""}, true}, {{"B-1", "B-2", "B-1"}, false},
    };
    for (const Case &c : cases) {
        // Names the failing case by its codes, for example A||A for the first one.
        SCOPED_TRACE(c.codes.join(u'|').toStdString());
        EXPECT_EQ(itemIdsAreUnique(c.codes), c.unique);
    }
}

} // namespace
} // namespace creationtest
