#include "create_items_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/quick_add_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_form_content.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_sheet_page.h"
#include "tovrik/presentation/pages/create_items/create_items_full_sheet_page.h"
#include "tovrik_ui/animation/c_pressable_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/utils/text_span_view.h"

using namespace createitems;

namespace {

class QuickAddTest : public CreateItemsTest {
protected:
    // Quick add over the items screen at `width`.
    void open(int width = 420)
    {
        window(width);
        showQuickAdd();
    }
    // The sheet shows once the emptied form has been stored.
    void showQuickAdd()
    {
        QuickAddSheetAction(router->navigator()).show();
        ASSERT_TRUE(waitFor([&] { return sheet() != nullptr; }));
        advance(400);
        ASSERT_EQ(pageIds(), QStringList{"quick_add_sheet_page"});
    }
    QWidget *page() { return sheet()->currentPageView(); }
    CButton *createButton() { return sheet()->findChild<QWidget *>("quickAddCreate")->findChild<CButton *>(); }
    void chooseLabels(const char *card, const QStringList &ids)
    {
        // A chip (a tappable widget in its view) or a labelled card (pressed through its wrapper).
        QWidget *named = onTop<QWidget>(card);
        ASSERT_NE(named, nullptr) << card;
        QWidget *tappable = named->findChild<TappableWidget *>();
        tap(tappable ? tappable : named->findChild<CPressableWrapper *>());
        advance(400);
        ASSERT_EQ(pageIds().last(), "fake_labels");
        pages->confirmLabels(ids);
        advance(400);
        ASSERT_EQ(pageIds(), QStringList{"quick_add_sheet_page"});
    }
    void stepCount(int times)
    {
        for (int i = 0; i < times; ++i)
            tap(onTop<CCountStepper>("quickAddCount")->plusButton());
    }
    // Names a new location and picks it; answers the name the card shows.
    QString locationShownFor(const QString &name)
    {
        reg.sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                "VALUES (?, 'location', 0, '#ff42af8b', ?, NULL, '', ?, ?)",
                {name, name, t0, t0});
        const auto shown = [&] {
            auto *text = onTop<TextSpanView>("quickAddLocationName");
            return text ? text->plainText() : QString();
        };
        const QString before = shown();
        creation().updatemItemLocationId(name);
        waitFor([&] { return !shown().isEmpty() && shown() != before; });
        return shown();
    }
};

// A name, a location, the count 3 and two tags make one item whose three pieces share the first
// suggested code, stored with both tag links; one confirmation, then the sheet closes.
TEST_F(QuickAddTest, CreatesOneSharedItemWithItsTagsInOneWrite)
{
    creation().updateItemName(QStringLiteral("Left over from the full form"));
    open();
    EXPECT_EQ(state().itemDraft.name, std::nullopt); // opening starts from the defaults
    EXPECT_EQ(logged("Opening quick add sheet"), 1);
    EXPECT_EQ(createButton()->labelText(), "Create item");

    type(page(), "quickAddName", "Hammer");
    chooseLabels("quickAddLocation", {"shed"});
    stepCount(2);
    chooseLabels("tagsChip", {"red", "blue"});
    ASSERT_TRUE(codesArrive());
    EXPECT_EQ(createButton()->labelText(), "Create Hammer with count 3");
    advance(600);
    shoot("quick-add");
    setTexts(textsOf(AppLocale::cs));
    advance(50);
    shoot("quick-add-czech");
    setTexts(textsOf(AppLocale::en));

    const QString code = state().generatedItemIds.first();
    tap(createButton());
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Hammer").isEmpty(); }));
    EXPECT_EQ(itemsNamed("Hammer"), QStringList{code + ":3:shared"});
    EXPECT_EQ(tagIds(idOfItem("Hammer")), (QStringList{"blue", "red"}));
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    advance(400);
    EXPECT_EQ(bars(), (QList<Bar>{{"Created", "Hammer", {"Count=3", "Location=Shed", "Tags=Blue, Red"}}}));
    EXPECT_EQ(audio->played.size(), 1);
    EXPECT_EQ(vibration->requests.size(), 1);
    EXPECT_EQ(logged("Created item via quick add: Hammer"), 2); // the page's line and the action's
    EXPECT_EQ(sheet(), nullptr);
}

// A past expiry date (which greys out Create) says so under the options; today's date is fine.
TEST_F(QuickAddTest, APastExpiryDateSaysWhyCreateIsOff)
{
    open();
    type(page(), "quickAddName", "Milk");
    const auto errors = [&] {
        QStringList texts;
        if (auto *shown = onTop<QWidget>("quickAddErrors"))
            for (CErrorText *line : shown->findChildren<CErrorText *>())
                texts.append(line->text());
        return texts;
    };
    EXPECT_TRUE(errors().isEmpty());

    creation().updateExpirationDate(foundation::DateTime::fromLocalParts(2026, 3, 13));
    advance(50);
    EXPECT_EQ(errors(), QStringList{"Expiration date must be in the future"});
    shoot("quick-add-past-expiry");
    setTexts(textsOf(AppLocale::cs));
    advance(50);
    EXPECT_EQ(errors(), QStringList{"Datum expirace musí být v budoucnosti"});
    shoot("quick-add-past-expiry-czech");
    setTexts(textsOf(AppLocale::en));

    creation().updateExpirationDate(foundation::DateTime::fromLocalParts(2026, 3, 14));
    advance(50);
    EXPECT_TRUE(errors().isEmpty());
}

// With unique marking chosen in the full form, every piece becomes an item of its own code.
TEST_F(QuickAddTest, UniqueMarkingCreatesAnItemPerPiece)
{
    open();
    creation().updateItemInstancesType(ItemInstancesType::independent);
    type(page(), "quickAddName", "Laptop");
    stepCount(2);
    ASSERT_TRUE(codesArrive());
    ASSERT_TRUE(waitFor([&] { return state().generatedItemIds.size() == 3; }));
    tap(createButton());
    ASSERT_TRUE(waitFor([&] { return itemsNamed("Laptop").size() == 3; }));
    for (const QString &item : itemsNamed("Laptop"))
        EXPECT_TRUE(item.endsWith(":1:independent")) << item.toStdString();
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    EXPECT_EQ(bars().first().details, QStringList{"Count=3"});
    EXPECT_EQ(audio->played.size(), 1);
}

// A failed write (here of the tag links) stores nothing, keeps the sheet and its values, and shows
// the error's title and description with the error sound.
TEST_F(QuickAddTest, AFailureKeepsTheSheetWithTheErrorBar)
{
    open();
    type(page(), "quickAddName", "Hammer");
    chooseLabels("tagsChip", {"red"});
    ASSERT_TRUE(codesArrive());
    breakTable("ps_data_local__local_items_labels", "INSERT");
    tap(createButton());
    ASSERT_TRUE(waitFor([&] { return !bars().isEmpty(); }));
    EXPECT_TRUE(itemsNamed("Hammer").isEmpty());
    EXPECT_EQ(bars().first().title, "Database Error");
    EXPECT_FALSE(bars().first().content.isEmpty());
    EXPECT_EQ(pageIds(), QStringList{"quick_add_sheet_page"});
    EXPECT_EQ(state().itemDraft.name, "Hammer");
    EXPECT_EQ(logged("Failed to create item via quick add: "), 1);
    EXPECT_TRUE(audio->played.first().contains("invalid")) << audio->played.join(',').toStdString();
}

// Names of locations and descriptions show whole up to 20 characters, longer ones cut.
TEST_F(QuickAddTest, LongNamesAreCutAfterTwentyCharacters)
{
    open();
    EXPECT_EQ(locationShownFor("Twenty characters xx"), "Twenty characters xx");
    EXPECT_EQ(locationShownFor("Twenty-one characters"), "Twenty-one character...");
    EXPECT_EQ(QuickAddFormContent::shortened("Twenty-one characters"), "Twenty-one character...");
}

// "Advanced" pushes the full form onto the sheet on wide windows; on narrow ones the sheet closes
// and the create-items screen follows 200 ms later. The entered values carry over.
TEST_F(QuickAddTest, AdvancedOpensTheFullFormByWidth)
{
    open(800);
    type(page(), "quickAddName", "Hammer");
    tap(onTop<QWidget>("quickAddAdvanced"));
    advance(400);
    EXPECT_EQ(pageIds(), (QStringList{"quick_add_sheet_page", "create_items_full_sheet_page"}));
    EXPECT_EQ(state().itemDraft.name, "Hammer");
    sheet()->dismiss();
    advance(400);

    host().resize(420, 820);
    settle();
    showQuickAdd();
    tap(onTop<QWidget>("quickAddAdvanced"));
    advance(199);
    EXPECT_EQ(router->stackNames(), QStringList{"ItemsRoute"});
    advance(10);
    EXPECT_EQ(router->stackNames(), (QStringList{"ItemsRoute", "CreateItemsRoute"}));
    advance(400);
    EXPECT_EQ(sheet(), nullptr);
}

} // namespace
