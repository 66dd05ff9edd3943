/*
 * Mounts the desktop item detail panel on a register seeded through SQL and checks what it shows
 * and writes. A test selects an item through the selection provider, runs an action of the shown
 * details, and then answers the fake sheet that the action opened. The result is read from three
 * sides: the widgets, the stored row, and the log or feedback fakes. Database writes and streams
 * finish asynchronously, so tests wait on a condition before they compare; animations move only by
 * explicit advances.
 */
#include "tovrik/presentation/pages/items/detail_panel/desktop_item_detail_panel.h"

#include "../../../screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/use_cases/items/delete_item.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_empty_state.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/pages/items/item_actions.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_details.h"
#include "tovrik/presentation/dialogs/sheets/openers/item_sheet_openers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/components/item/item_card.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Blocks until the translations of one language are built, so the finished table can go straight
// to setTexts. Called again with another language, it lets a test switch the texts of a mounted
// panel.
tovrik_ui::TextTable textsOf(AppLocale::Value language)
{
    return tovrik_ui::TextTable::of(testsupport::await(AppLocale(language).build()), AppLocale(language).languageCode());
}

// A sheet that stays open until the test confirms a value in it (a sheet closed without
// confirming calls nothing).
template <typename T>
struct HeldSheet {
    // Keeps only the latest callback: opening the sheet again replaces the one before, while the
    // count goes on rising.
    void open(ItemValueConfirm<T> confirm)
    {
        ++opened;
        onConfirm = std::move(confirm);
    }
    // Needs an earlier open(), which supplies the callback. The callback is not cleared
    // afterwards, so a second answer would run the same confirmation again.
    void answer(const T &value) { onConfirm(value); }
    ItemValueConfirm<T> onConfirm;
    int opened = 0;
};

// Stands in for the sheet openers: instead of showing a dialog, each call records what was asked.
// The label, count and text sheets and the deletion keep their confirmation, so a test decides
// when, or whether, the user confirms.
class FakeSheets final : public ItemSheetOpeners {
public:
    void selectLabels(QWidget *, const LabelSelectionRequest &request, ItemValueConfirm<QStringList> confirm) override
    {
        labelRequests.append(request);
        labels.open(std::move(confirm));
    }
    // Only the call is counted; the confirmation is dropped, so a test cannot answer this sheet.
    // The same goes for selectInstancesType.
    void selectDate(QWidget *, const DateRequest &, ItemValueConfirm<std::optional<foundation::DateTime>>) override { ++dates; }
    void selectCount(QWidget *, const CountRequest &, ItemValueConfirm<qint64> confirm) override { count.open(std::move(confirm)); }
    void editText(QWidget *, const TextEditRequest &request, ItemValueConfirm<QString> confirm) override
    {
        textRequests.append(request);
        text.open(std::move(confirm));
    }
    void selectInstancesType(QWidget *, const InstancesRequest &, ItemValueConfirm<ItemInstancesType>) override { ++instances; }
    // Leaving confirmDeletion uncalled plays the part of a cancelled dialog.
    void confirmDelete(QWidget *, const UiText &, const QString &name, std::function<void()> onConfirm) override
    {
        deleteAsked.append(name);
        confirmDeletion = std::move(onConfirm);
    }
    void showItemHistory(QWidget *, const QString &itemId) override { history.append(itemId); }
    // Adds one inner list per call, so the size of printed counts print requests and not printed
    // items.
    void printItems(QWidget *, const QList<ItemPrintEntry> &entries) override { printed.append(entries); }
    void duplicateItem(QWidget *, const QString &itemId) override { duplicated.append(itemId); }

    HeldSheet<QStringList> labels;
    HeldSheet<qint64> count;
    HeldSheet<QString> text;
    std::function<void()> confirmDeletion;
    QList<LabelSelectionRequest> labelRequests;
    QList<TextEditRequest> textRequests;
    QStringList deleteAsked, history, duplicated;
    QList<QList<ItemPrintEntry>> printed;
    int dates = 0, instances = 0;
};

// Made before the screen fixture and gone after it, so the register outlives the container.
struct WithRegister {
    testsupport::ScreenRegister reg;
};

// WithRegister has to stay the first base. C++ builds bases in the order listed and destroys them
// in reverse, so swapping the two would destroy the register while the screen fixture is still
// there.
class DetailPanelTest : protected WithRegister, public testsupport::ScreenTest {
protected:
    // The rows come first, then the overrides and texts, and the panel last, so that its first
    // build already finds everything it reads.
    void SetUp() override
    {
        // One fixed time for all rows. A later write that renews updatedAt can then be told from
        // the seeded value.
        const QString t = QStringLiteral("2026-01-01T00:00:00.000Z");
        const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                              "VALUES (?, ?, 0, '#ff000000', ?, NULL, '', ?, ?)";
        // The five values fill id, type, name, createdAt and updatedAt; the other columns are the
        // same for all three labels.
        reg.sql(label, {"shed", "location", "Shed", t, t});
        reg.sql(label, {"red", "tag", "Red", t, t});
        reg.sql(label, {"blue", "tag", "Blue", t, t});
        // The drill has a location and a count of 3, which the label, print and concurrent change
        // tests build on.
        reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, locationId, organizationId, createdAt, updatedAt) "
                "VALUES ('drill', 'Drill', 3, 'shared', 'DR-1', 'shed', '', ?, ?)",
                {t, t});
        // The saw leaves out locationId, so the column is NULL and the item has no location.
        reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                "VALUES ('saw', 'Saw', 1, 'independent', 'SA-1', '', ?, ?)",
                {t, t});
        auto overrides = reg.overrides();
        overrides.push_back(itemSheetOpenersProvider.overrideWithValue(sheets));
        overrides.push_back(audioPlayerProvider.overrideWithValue(audio));
        overrides.push_back(vibrationServiceProvider.overrideWithValue(vibration));
        // Feedback is shown in the test host, which is where flashBars() looks for it.
        overrides.push_back(rootFeedbackViewProvider.overrideWithValue(RootFeedbackView([this]() -> QWidget * { return &host(); })));
        // The override shares this object through its pointer, so setting the flag after the
        // override still reaches the code under test.
        vibration->vibrator = true;
        // The item "broken" cannot be read.
        overrides.push_back(watchItemWithLabelsCallProvider(QStringLiteral("broken"))
                                .overrideWithValue(foundation::AsyncValue<std::optional<ItemWithLabels>>::error(
                                    std::make_exception_ptr(std::runtime_error("database disk image is malformed")))));
        // Takes the whole list at once, so every override has to be appended above this call.
        overrideProviders(std::move(overrides));
        setTexts(textsOf(AppLocale::en));
        host().setMargins(0);
        panel = mount(new DesktopItemDetailPanel, DesktopItemDetailPanel::panelWidth, 640);
    }

    // Toggles and does not merely set: calling it with the id that is already selected clears the
    // selection. Tests use this on purpose, and a repeated call by mistake would close the
    // details.
    void select(const QString &id)
    {
        container().notifier(selectedItemProvider).toggle(id);
        settle();
    }
    // Null while the empty state is the shown content, because the cast then fails. Tests that
    // dereference it must have an item selected.
    DetailPanelItemDetails *details() { return qobject_cast<DetailPanelItemDetails *>(panel->shownContent()); }
    // The item card of the body the details show, if any.
    ItemCard *shownCard()
    {
        auto *d = details();
        return d ? d->findChild<ItemCard *>("itemCard") : nullptr;
    }
    // Waits until the details show the item's name.
    bool showsName(const QString &name)
    {
        // Goes by the item held by the card, so it turns true only when the stream's data has
        // reached the widget, not as soon as the row is stored.
        return testsupport::processEventsUntil([&] { return shownCard() && shownCard()->item().item.name == name; }, 10000);
    }
    // Reads the row directly from the database, past the providers and the panel, so it shows what
    // was really written. An empty result means that the row is gone, which the delete test waits
    // for. Only the selected columns are filled in.
    std::optional<Item> stored(const QString &id)
    {
        const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT name, count, locationId, updatedAt FROM items WHERE id = ?"), {id}));
        if (rows.isEmpty())
            return std::nullopt;
        Item item;
        item.name = rows.first()["name"].toString();
        item.count = rows.first()["count"].toLongLong();
        // NULL stays an empty optional and does not become an empty string, so a test can check
        // that the location was removed.
        if (!rows.first()["locationId"].isNull())
            item.locationId = rows.first()["locationId"].toString();
        item.itemId = rows.first()["updatedAt"].toString(); // the stored change time, to see whether anything was written
        return item;
    }
    QStringList tagIds(const QString &itemId) { return reg.tagIds(itemId); }
    // Searches from the window and not from the host, so bars placed beside the host are found
    // too. A bar without a title is represented by its content text.
    QStringList flashBars()
    {
        QStringList shown;
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>())
            shown << (bar->titleText().isEmpty() ? bar->contentText() : bar->titleText()); // the headline
        return shown;
    }
    // Compares the whole message, not a part of it, so the item name in the text has to match as
    // well.
    bool logged(const QString &message)
    {
        const auto records = reg.settings.logger->history();
        return std::any_of(records.begin(), records.end(), [&](const foundation::LogRecord &r) { return r.message == message; });
    }
    bool waitFor(const std::function<bool()> &condition) { return testsupport::processEventsUntil(condition, 10000); }

    // The fakes are shared between the fixture and the overrides: the panel's code calls them and
    // the tests read them. Member initialisers run before SetUp(), so they exist when the
    // overrides are made.
    std::shared_ptr<FakeSheets> sheets = std::make_shared<FakeSheets>();
    std::shared_ptr<platformfakes::FakeAudioPlayer> audio = std::make_shared<platformfakes::FakeAudioPlayer>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
    DesktopItemDetailPanel *panel = nullptr;
    // Kept as a member so that the app's own failure presenter is in force for the whole test, and
    // a failed action leads to a real flash bar.
    ScopedFailurePresenter presenter{appFailurePresenter(nullptr)};
};

TEST_F(DetailPanelTest, TheSelectionFadesBetweenTheInvitationAndTheItem)
{
    EXPECT_NE(qobject_cast<DetailPanelEmptyState *>(panel->shownContent()), nullptr);
    // SetUp() mounts the panel at panelWidth, so this pins the constant itself.
    EXPECT_EQ(panel->width(), 494);
    shoot(QStringLiteral("detail_panel_empty"));

    select("drill");
    // A QPointer becomes null when its widget is destroyed. The check after the fade thus proves
    // that the old view was deleted, not just hidden. It is fetched after the selection because
    // the outgoing view is still a child of the panel then.
    QPointer<QWidget> empty = panel->findChild<DetailPanelEmptyState *>();
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(details()->itemId(), "drill");
    advance(75); // half way: both views are there
    EXPECT_TRUE(empty);
    // With 75 as the half way point the fade lasts 150, so 75 + 100 = 175 lies past its end.
    advance(100);
    EXPECT_FALSE(empty);
    ASSERT_TRUE(showsName("Drill"));
    EXPECT_EQ(details()->graphicsEffect(), nullptr); // nothing carries an effect at rest
    EXPECT_EQ(shownCard()->item().location->name, "Shed");
    advance(800); // the blocks have entered
    shoot(QStringLiteral("detail_panel"));

    select("saw"); // another item replaces the details as a whole
    advance(200);
    EXPECT_EQ(details()->itemId(), "saw");
    select("saw"); // the selected card again clears the selection
    advance(200);
    EXPECT_NE(qobject_cast<DetailPanelEmptyState *>(panel->shownContent()), nullptr);

    select("drill");
    advance(200);
    // The close button has to clear the shared selection and not only hide the view, which is why
    // the provider is read below.
    QTest::mouseClick(details()->findChild<QWidget *>("detailPanelClose"), Qt::LeftButton);
    advance(200);
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
    EXPECT_NE(qobject_cast<DetailPanelEmptyState *>(panel->shownContent()), nullptr);
}

// A megabyte without a space in the name and the description: the details show their first lines
// at once, having laid out only what those lines can hold.
TEST_F(DetailPanelTest, AMegabyteTextShowsItsFirstLinesAtOnce)
{
    // 1 << 20 is 1,048,576 characters, and without a space there is no word boundary to wrap at.
    const QString huge = QString(1 << 20, QLatin1Char('x'));
    reg.sql("UPDATE items SET name = ?, description = ? WHERE id = 'saw'", {huge, huge});
    select("saw");
    // Comparing the length is enough to tell the new name from the seeded "Saw", which has 3
    // characters.
    ASSERT_TRUE(waitFor([&] { return shownCard() && shownCard()->item().item.name.size() == huge.size(); }));
    advance(800);
    ItemCard *card = shownCard();
    const QStringList lines = card->shownDescriptionLines();
    ASSERT_EQ(lines.size(), ItemCard::fullLines);
    // U+2026 is the ellipsis: the last visible line has to show that the text goes on.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    // Both texts laid out to no more than their lines, one character a pixel.
    EXPECT_LE(card->laidOutTextLength(), 2 * (ItemCard::fullLines + 2) * (card->width() + 1));
}

TEST_F(DetailPanelTest, DeletingClearsTheSelectionAndAFailureKeepsTheDetails)
{
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));

    // The register refuses the delete: the details stay, the error's title shows, the log has
    // the failure text with the name.
    const auto table = testsupport::await(reg.database->getAll(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'ps_data%items'")));
    ASSERT_FALSE(table.isEmpty());
    // RAISE(ABORT) makes the DELETE fail with the given text and undoes the statement, so the row
    // is still there afterwards.
    for (qsizetype i = 0; i < table.size(); ++i)
        reg.sql(QStringLiteral("CREATE TRIGGER refuse_delete_%1 BEFORE DELETE ON %2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                    .arg(i)
                    .arg(table[i]["name"].toString()));
    // This only asks for confirmation. The delete itself starts with confirmDeletion() below.
    details()->actions().deleteItem();
    ASSERT_EQ(sheets->deleteAsked, QStringList{"Drill"});
    sheets->confirmDeletion();
    // The delete runs asynchronously, and the log entry is the sign that its failure has been
    // handled. Checking earlier could pass simply because nothing had happened yet.
    ASSERT_TRUE(waitFor([&] { return logged("Failed to delete item Drill"); }));
    settle();
    EXPECT_EQ(container().read(selectedItemProvider), QString("drill"));
    EXPECT_TRUE(stored("drill").has_value());
    EXPECT_TRUE(vibration->requests.isEmpty()); // a failure adds no feedback
    ASSERT_EQ(flashBars().size(), 1);
    // The raw database message belongs in the log; the user sees only a translated headline.
    EXPECT_FALSE(flashBars().first().contains("disk I/O error"));

    // With the triggers gone, the same action on the same selected item can succeed.
    for (qsizetype i = 0; i < table.size(); ++i)
        reg.sql(QStringLiteral("DROP TRIGGER refuse_delete_%1").arg(i));
    details()->actions().deleteItem(); // cancelled: nothing happens
    settle();
    EXPECT_TRUE(stored("drill").has_value());
    details()->actions().deleteItem();
    sheets->confirmDeletion();
    // The row disappears first and the panel follows, so the two are awaited one after the other.
    ASSERT_TRUE(waitFor([&] { return !stored("drill").has_value(); }));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<DetailPanelEmptyState *>(panel->shownContent()) != nullptr; }));
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

TEST_F(DetailPanelTest, AnEmptyRenameWritesNothing)
{
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));
    // Taken before the sheet is answered, to compare the change time afterwards.
    const auto before = stored("drill");
    details()->actions().rename();
    ASSERT_EQ(sheets->textRequests.size(), 1);
    EXPECT_EQ(sheets->textRequests.first().initialValue, "Drill");
    EXPECT_EQ(sheets->textRequests.first().contextItemName, "Drill");
    EXPECT_FALSE(sheets->textRequests.first().isMultiline);
    sheets->text.answer(QString());
    settle();
    // Leaves time for an unwanted write to land; without the wait the checks could run ahead of
    // it.
    advance(500);
    EXPECT_EQ(stored("drill")->name, "Drill");
    // In what stored() returns, itemId carries updatedAt. Equal values therefore also rule out a
    // write that put the same name back.
    EXPECT_EQ(stored("drill")->itemId, before->itemId); // not written at all
}

// A change stored while a sheet is open (here the count, by another screen or device) survives
// the sheet's own change: the write starts from the item the stream delivered last.
TEST_F(DetailPanelTest, AChangeLandingWhileASheetIsOpenSurvives)
{
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));
    // The sheet is opened while the drill still has a count of 3, so this is the state the action
    // knew at that moment.
    details()->actions().rename();

    reg.sql(QStringLiteral("UPDATE items SET count = 7 WHERE id = 'drill'"));
    ASSERT_TRUE(waitFor([&] { // the item's stream (the one the details watch) has delivered the change
        // Two layers are unwrapped: whether the stream has delivered a value, and whether that
        // value holds an item. Answering the sheet before the 7 has arrived would test a race and
        // not the rule.
        const auto shown = container().read(watchItemWithLabelsCallProvider(QStringLiteral("drill")));
        return shown.hasValue() && *shown.valueOrNull() && (*shown.valueOrNull())->item.count == 7;
    }));

    sheets->text.answer(QStringLiteral("Cordless drill"));
    ASSERT_TRUE(showsName("Cordless drill"));
    // Had the write started from the item as it was when the sheet opened, the rename would have
    // put the count back from 7 to 3.
    EXPECT_EQ(stored("drill")->count, 7);
    EXPECT_EQ(stored("drill")->name, "Cordless drill");
    // The panel asked the facade to confirm the change (the sound is throttled process-wide, so
    // the vibration tells).
    ASSERT_TRUE(waitFor([&] { return !vibration->requests.isEmpty(); }));
    EXPECT_EQ(vibration->requests.last().duration, 120);
}

TEST_F(DetailPanelTest, LabelSheetsStartFromTheItemsLabelsAndWriteTheChoice)
{
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));

    // The request has to carry the current location as its selection, and it allows a single
    // choice only.
    details()->actions().selectLocation();
    ASSERT_EQ(sheets->labelRequests.size(), 1);
    EXPECT_EQ(sheets->labelRequests[0].selected, QStringList{"shed"});
    EXPECT_FALSE(sheets->labelRequests[0].multiple);
    EXPECT_EQ(sheets->labelRequests[0].sheetName, "label_selection_sheet");
    // An empty list is a valid answer here and is stored as NULL, unlike the empty name in the
    // rename test, which writes nothing.
    sheets->labels.answer(QStringList{}); // no location
    ASSERT_TRUE(waitFor([&] { return !stored("drill")->locationId.has_value(); }));

    details()->actions().selectTags();
    EXPECT_TRUE(sheets->labelRequests[1].multiple);
    EXPECT_TRUE(sheets->labelRequests[1].hasNone);
    // The answer is given as red, blue and read back as blue, red, so the comparison below does
    // not follow the order of choice.
    sheets->labels.answer(QStringList{"red", "blue"});
    ASSERT_TRUE(waitFor([&] { return tagIds("drill") == QStringList{"blue", "red"}; }));

    details()->actions().print();
    details()->actions().showHistory();
    details()->actions().duplicate();
    // One request with one entry. The 1 is asked for although the drill's count is 3, so the count
    // does not set the number printed.
    EXPECT_EQ(sheets->printed, (QList<QList<ItemPrintEntry>>{{{"drill", 1}}}));
    EXPECT_EQ(sheets->history, QStringList{"drill"});
    EXPECT_EQ(sheets->duplicated, QStringList{"drill"});
}

// Each control of the item body opens its sheet through the panel's actions.
TEST_F(DetailPanelTest, EveryControlOfTheBodyRunsItsAction)
{
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));
    // Pairs the object name of a control with a counter that must rise when it is tapped. The
    // lambdas read the fake at call time, so the same one serves before and after the tap. The
    // order matters: the checks after the loop index the second label request and the second text
    // request.
    const struct {
        const char *control;
        std::function<qsizetype()> calls;
    } controls[] = {
        {"location", [&] { return sheets->labelRequests.size(); }},
        {"type", [&] { return sheets->labelRequests.size(); }},
        {"tags", [&] { return sheets->labelRequests.size(); }},
        {"delete", [&] { return sheets->deleteAsked.size(); }},
        {"expirationDate", [&] { return qsizetype(sheets->dates); }},
        {"count", [&] { return qsizetype(sheets->count.opened); }},
        {"rename", [&] { return sheets->textRequests.size(); }},
        {"changeDescription", [&] { return sheets->textRequests.size(); }},
        {"instances", [&] { return qsizetype(sheets->instances); }},
        {"duplicate", [&] { return sheets->duplicated.size(); }},
        {"showItemHistory", [&] { return sheets->history.size(); }},
        {"print", [&] { return sheets->printed.size(); }},
    };
    for (const auto &c : controls) {
        auto *control = details()->findChild<TappableWidget *>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        // Several controls share a counter: location, type and tags all add to labelRequests. Only
        // the difference shows that this tap opened a sheet.
        const qsizetype before = c.calls();
        control->tap();
        settle();
        EXPECT_EQ(c.calls(), before + 1) << c.control;
    }
    // Location was tapped first and type second, so index 1 is the type request. Likewise rename
    // comes before changeDescription among the text requests. No sheet is ever confirmed, so even
    // the delete tap leaves the item in place for the controls after it.
    EXPECT_EQ(sheets->labelRequests[1].type, LabelType::type);
    EXPECT_TRUE(sheets->textRequests[1].isMultiline);
}

// The item's first body enters block by block; the body after a change shows at once.
TEST_F(DetailPanelTest, OnlyTheFirstBodyOfAnItemEnters)
{
    // Counts the wrappers that still hold an entry animation; the details are looked up anew on
    // each call.
    const auto entering = [&] {
        const auto wrappers = details()->findChildren<CEntryWrapper *>();
        return std::count_if(wrappers.begin(), wrappers.end(), [](CEntryWrapper *w) { return w->entry() != nullptr; });
    };
    select("drill");
    advance(200);
    ASSERT_TRUE(showsName("Drill"));
    EXPECT_GT(entering(), 0);
    reg.sql(QStringLiteral("UPDATE items SET name = 'Hammer drill' WHERE id = 'drill'"));
    ASSERT_TRUE(showsName("Hammer drill"));
    settle();
    // The changed body must hold no animation at all, otherwise each edit would replay the
    // entrance.
    EXPECT_EQ(entering(), 0);
}

TEST_F(DetailPanelTest, AnItemDeletedElsewhereLeavesTheHeaderOverNothing)
{
    select("saw");
    advance(200);
    ASSERT_TRUE(showsName("Saw"));
    // Deletes through the use case and not through the panel's action, so nothing here clears the
    // selection and the details stay up without a card.
    testsupport::await(container().read(deleteItemProvider)->call("saw").run());
    ASSERT_TRUE(waitFor([&] { return shownCard() == nullptr; }));
    settle();
    // The close button must remain, as it is the way out of the details that are now empty. A
    // missing item is not an error, so no error text may appear.
    EXPECT_NE(details()->findChild<QWidget *>("detailPanelClose"), nullptr);
    EXPECT_EQ(details()->findChild<QWidget *>("detailPanelError"), nullptr);
}

TEST_F(DetailPanelTest, AStreamErrorShowsTheLocalisedTextAndLogsTheDetails)
{
    // No such row is seeded; the overridden provider answers with the error right away.
    select("broken");
    advance(200);
    auto *error = details()->findChild<TextSpanView *>("detailPanelError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->plainText(), "Error loading data");
    // The exception's own text has to reach the log, since the panel shows just the translated
    // sentence.
    const auto records = reg.settings.logger->history();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const foundation::LogRecord &r) {
        return r.message == "Failed to load the details of item broken" && r.error && r.error->text().contains("malformed");
    }));
    setTexts(textsOf(AppLocale::cs));
    settle();
    // The same widget pointer is read again: a change of language updates the shown error in
    // place. Replacing the widget instead would leave this pointer dangling.
    EXPECT_EQ(error->plainText(), QString::fromUtf8("Chyba při načítání dat"));
    QTest::mouseClick(details()->findChild<QWidget *>("detailPanelClose"), Qt::LeftButton);
    advance(200);
    EXPECT_EQ(container().read(selectedItemProvider), std::nullopt);
}

} // namespace
