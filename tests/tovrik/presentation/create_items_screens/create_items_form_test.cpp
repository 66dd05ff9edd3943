#include "create_items_fixture.h"

#include "tovrik/application/use_cases/item_ids/generate_unique_item_ids_from_name.h"
#include "tovrik/application/use_cases/item_ids/item_ids_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/components/create_items/create_items_page_body_sliver.h"
#include "tovrik/presentation/providers/create_items_scroll_offset.h"
#include "tovrik/presentation/components/create_items/creation_summary.h"
#include "tovrik/presentation/components/pickers/labeled_label_select.h"
#include "tovrik/presentation/pages/create_items/create_items_page.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace createitems;

namespace {

// The form waits this long between closing and creating.
constexpr int createAfterCloseMs = 500;

// Suggests no codes at all, as when the generator fails.
class NoCodes final : public ItemIdGenerationRepository {
public:
    QFuture<QStringList> generateUniqueItemIdsFromName(const QString &, int) const override { return QtFuture::makeReadyFuture(QStringList()); }
    QStringList generate(int) const override { return {}; }
};

class CreateItemsFormTest : public CreateItemsTest {
protected:
    // The create-items screen on a narrow window.
    QWidget *screen()
    {
        window(420, 900);
        router->push(CreateItemsRoute());
        advance(800);
        return router->currentPage();
    }
    void pressCreate()
    {
        tap(router->currentPage()->findChild<CButton *>("createItemsButton"));
        advance(50);
    }
    QStringList barTexts()
    {
        QStringList texts;
        for (const Bar &bar : bars())
            texts << bar.content;
        return texts;
    }
    QString nameError()
    {
        auto *input = router->currentPage()->findChild<CTextInput *>("creationName");
        return input->hasError() ? input->errorLine()->text() : QString();
    }
    QString summary()
    {
        return router->currentPage()->findChild<CreationSummary *>()->plainText();
    }
};

// Create closes the screen, waits 500 ms, creates the pieces with their labels and reports them;
// the next form starts from the defaults at the top.
TEST_F(CreateItemsFormTest, CreatesAfterClosingAndReportsWhatWasCreated)
{
    QWidget *page = screen();
    type(page, "creationName", "Hammer");
    creation().updateItemCreationType(ItemCreationType::multiple);
    creation().updateCount(3);
    creation().updatemItemLocationId(QStringLiteral("shed"));
    creation().updateTagIds({"red", "blue"});
    container().notifier(createItemsScrollOffsetProvider).setState(320);
    ASSERT_TRUE(codesArrive());
    advance(800);
    EXPECT_EQ(summary(), "The result will be the creation of item Hammer, with number of pieces: 3 and optional properties.");
    shoot("create-items-shared");

    const QString code = state().generatedItemIds.first();
    pressCreate();
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    advance(createAfterCloseMs - 60);
    EXPECT_TRUE(itemsNamed("Hammer").isEmpty());
    advance(20);
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Hammer").isEmpty(); }));
    EXPECT_EQ(itemsNamed("Hammer"), QStringList{code + ":3:shared"});
    EXPECT_EQ(tagIds(idOfItem("Hammer")), (QStringList{"blue", "red"}));
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    EXPECT_EQ(bars(), (QList<Bar>{{"Created", "Hammer", {"Count=3", "Location=Shed", "Tags=Blue, Red"}}}));
    // The next form starts from the stored defaults.
    ASSERT_TRUE(waitFor([&] { return reg.settings.current().itemCreationState == std::optional(ItemCreationState{}); }));
    EXPECT_EQ(state(), ItemCreationState{});
    EXPECT_EQ(container().read(createItemsScrollOffsetProvider), 0);
    EXPECT_EQ(audio->played.size(), 1);
    EXPECT_EQ(vibration->requests.size(), 1);
}

// A refused form says why, one bar per reason in order, and shows the name's error line.
TEST_F(CreateItemsFormTest, ARefusedFormExplainsItself)
{
    screen();
    pressCreate();
    EXPECT_EQ(barTexts(), QStringList{"Item name is required"});
    EXPECT_FALSE(nameError().isEmpty());
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "CreateItemsRoute"}));

    // Two pieces with one entered code, which an existing item also has: both bars.
    type(router->currentPage(), "creationName", "Ha");
    creation().updateItemCreationType(ItemCreationType::multiple);
    creation().updateItemInstancesType(ItemInstancesType::independent);
    creation().updateCount(2);
    creation().updateItemIdAtIndex("DRILL-1", 0);
    creation().updateItemIdAtIndex("DRILL-1", 1);
    ASSERT_TRUE(codesArrive());
    advance(800);
    pressCreate();
    EXPECT_EQ(barTexts().mid(1), (QStringList{"All pieces must have unique codes", "There is already an item with this code in the app"}));
    EXPECT_FALSE(nameError().isEmpty()); // two characters are too few
    advance(200);
    shoot("create-items-errors");
    EXPECT_TRUE(itemsNamed("Ha").isEmpty());
}

// The count raised and Create pressed at once: the codes for every piece are awaited and all
// pieces are created.
TEST_F(CreateItemsFormTest, EveryPieceIsCreatedWhenCreatePressedRightAfterACountChange)
{
    QWidget *page = screen();
    type(page, "creationName", "Laptop");
    creation().updateItemCreationType(ItemCreationType::multiple);
    creation().updateItemInstancesType(ItemInstancesType::independent);
    ASSERT_TRUE(codesArrive());
    advance(800);
    EXPECT_EQ(summary(), "The result will be the creation of 1 piece of item Laptop with optional properties.");
    shoot("create-items-unique");
    creation().updateCount(5);
    pressCreate();
    advance(createAfterCloseMs + 50);
    ASSERT_TRUE(waitFor([&] { return itemsNamed("Laptop").size() == 5; }));
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    EXPECT_EQ(bars().first().details, QStringList{"Count=5"});
}

// Without a code for every piece nothing is created: the form stays, with its bar.
class MissingCodesTest : public CreateItemsFormTest {
protected:
    void SetUp() override
    {
        extraOverrides.push_back(generateUniqueItemIdsFromNameProvider.overrideWith([](foundation::Ref &ref) {
            return std::make_shared<const GenerateUniqueItemIdsFromName>(std::make_shared<NoCodes>(), ref.watch(loggingServiceProvider));
        }));
        CreateItemsFormTest::SetUp();
    }
};

TEST_F(MissingCodesTest, NothingIsCreated)
{
    QWidget *page = screen();
    type(page, "creationName", "Lamp");
    creation().updateItemCreationType(ItemCreationType::multiple);
    creation().updateItemInstancesType(ItemInstancesType::independent);
    creation().updateCount(2);
    creation().updateItemIdAtIndex("LAMP-A", 0); // the second piece has none
    advance(400);
    pressCreate();
    advance(createAfterCloseMs + 50);
    EXPECT_EQ(barTexts(), QStringList{"Item code is required"});
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "CreateItemsRoute"}));
    EXPECT_TRUE(itemsNamed("Lamp").isEmpty());
}

// Another device deletes the tag and the location chosen on the open form (the deletion syncs in):
// the form lets go of them, shows them unspecified, and creates the item with neither.
TEST_F(CreateItemsFormTest, LabelsDeletedUnderTheOpenFormAreNeitherShownNorSaved)
{
    QWidget *page = screen();
    type(page, "creationName", "Lamp");
    creation().updatemItemLocationId(QStringLiteral("garage"));
    creation().updateTagIds({"blue"});
    ASSERT_TRUE(codesArrive());
    advance(800);
    const QList<LabeledLabelSelect *> selects = page->findChildren<LabeledLabelSelect *>();
    ASSERT_EQ(selects.size(), 3);
    // The chips of a select, or the placeholder it shows without any.
    const auto shown = [&](int index) -> QString {
        const QStringList chips = selects.at(index)->chipTitles();
        if (!chips.isEmpty())
            return chips.join(u',');
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(selects.at(index)->dropdown()->dropdown());
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    ASSERT_EQ(shown(0), "Garage");
    ASSERT_EQ(shown(2), "Blue");

    reg.sql("DELETE FROM labels WHERE id IN ('garage', 'blue')");
    ASSERT_TRUE(waitFor([&] { return state().tagIds.isEmpty() && !state().itemDraft.locationId; }));
    advance(800);
    EXPECT_EQ(shown(0), "Location unspecified");
    EXPECT_EQ(shown(2), "Tags unspecified");
    // The label fields in view.
    for (QWidget *w = selects.at(0); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->verticalScrollBar()->setValue(selects.at(0)->mapTo(area->widget(), QPoint(0, 0)).y() - 40);
            break;
        }
    advance(100);
    shoot("create-items-labels-deleted");
    setTexts(textsOf(AppLocale::cs));
    advance(300);
    EXPECT_EQ(shown(2), "Štítky nevybrány");
    shoot("create-items-labels-deleted-cs");
    setTexts(textsOf(AppLocale::en));

    pressCreate();
    advance(createAfterCloseMs + 50);
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Lamp").isEmpty(); }));
    EXPECT_TRUE(createdBarShows());
    EXPECT_TRUE(tagIds(idOfItem("Lamp")).isEmpty());
    const auto placed = testsupport::await(reg.database->getAll(QStringLiteral("SELECT locationId FROM items WHERE name = 'Lamp'")));
    ASSERT_EQ(placed.size(), 1);
    EXPECT_TRUE(placed.first()["locationId"].isNull());
    EXPECT_TRUE(testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM items_labels WHERE labelId NOT IN (SELECT id FROM labels)"))).isEmpty());
}

// Today's expiration date is fine; yesterday's is refused with its bar.
TEST_F(CreateItemsFormTest, AnExpirationDateOfTodayPassesAndYesterdayIsRefused)
{
    QWidget *page = screen();
    type(page, "creationName", "Milk");
    ASSERT_TRUE(codesArrive());
    advance(100);
    shoot("create-items-one");
    creation().updateExpirationDate(clock->now().addDays(-1));
    pressCreate();
    EXPECT_EQ(barTexts(), QStringList{"Expiration date must be in the future"});
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "CreateItemsRoute"}));

    creation().updateExpirationDate(clock->today());
    pressCreate();
    advance(createAfterCloseMs + 50);
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Milk").isEmpty(); }));
    EXPECT_TRUE(createdBarShows());
}

// Tab walks the form from the name field down to the create button, top to bottom (left to
// right within a row), and Backtab walks it back. Tall enough that nothing scrolls, so the places
// compared are the places seen.
TEST_F(CreateItemsFormTest, TabWalksTheFormTopToBottom)
{
    window(420, 2400);
    router->push(CreateItemsRoute());
    advance(800);
    QWidget *page = router->currentPage();
    auto *name = page->findChild<CTextInput *>("creationName");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->editor()->hasFocus()) << "the name has the focus as the form opens";
    struct Stop {
        QWidget *widget;
        QRect place;
    };
    QList<Stop> stops;
    QWidget *create = page->findChild<CButton *>("createItemsButton");
    ASSERT_NE(create, nullptr);
    for (int i = 0; i < 60 && QApplication::focusWidget() != create; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        advance(50);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        stops.append({focus, QRect(focus->mapTo(page->window(), QPoint(0, 0)), focus->size())});
    }
    ASSERT_EQ(QApplication::focusWidget(), create) << "Tab reaches the create button";
    ASSERT_GE(stops.size(), 4) << "the form's controls lie between the name and the create button";
    QRect previous(name->mapTo(page->window(), QPoint(0, 0)), name->size());
    for (const Stop &stop : stops) {
        const bool sameRow = stop.place.top() < previous.bottom() && previous.top() < stop.place.bottom();
        EXPECT_TRUE(sameRow ? stop.place.left() >= previous.right() : stop.place.top() >= previous.bottom())
            << stop.widget->metaObject()->className() << " " << stop.widget->objectName().toStdString() << " at "
            << stop.place.x() << "," << stop.place.y() << " after " << previous.x() << "," << previous.y();
        previous = stop.place;
    }
    // Backtab retraces the same stops.
    for (qsizetype i = stops.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        advance(50);
        EXPECT_EQ(QApplication::focusWidget(), stops[i].widget) << i;
    }
}

} // namespace
