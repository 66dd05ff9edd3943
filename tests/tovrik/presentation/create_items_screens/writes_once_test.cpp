/*
 * Runs one scenario against each place that hosts a Create button: the quick add sheet, the full
 * form in a sheet and the full form as a screen. Each case opens its host, enters a name, waits
 * for the suggested codes and clicks Create twice. The second click comes either straight after
 * the first or once the host has begun to close. Exactly one item may then exist, under the code
 * suggested first.
 */
#include "create_items_fixture.h"

#include "tovrik/presentation/dialogs/sheets/actions/quick_add_sheet_action.h"
#include "tovrik/presentation/pages/create_items/create_items_page.h"
#include "tovrik_ui/components/buttons/c_button.h"

#include <QPointer>

using namespace createitems;

namespace {

// Where the create button is and how the second tap comes.
struct SecondTapCase {
    const char *name;
    enum Host { quickAdd, formSheet, formPage } host;
    // Right after the first tap, or once the sheet (or screen) started closing.
    bool whileClosing;
};

class WritesOnceTest : public CreateItemsTest, public ::testing::WithParamInterface<SecondTapCase> {
protected:
    // Answers null when the codes don't arrive, which the test's first assertion turns into a
    // failure.
    CButton *openAndFill()
    {
        const SecondTapCase c = GetParam();
        if (c.host == SecondTapCase::quickAdd) {
            window(420);
            QuickAddSheetAction(router->navigator()).show();
            advance(400);
        } else if (c.host == SecondTapCase::formSheet) {
            window(1100);
            tap(router->navigator()->findChild<QWidget *>("createItem"));
            advance(400);
        } else {
            window(420, 900);
            router->push(CreateItemsRoute());
            advance(800);
        }
        // Both sheet hosts have a sheet open by now; the pushed screen has none, so its form comes
        // from the router.
        QWidget *form = sheet() ? sheet()->currentPageView() : router->currentPage();
        type(form, c.host == SecondTapCase::quickAdd ? "quickAddName" : "creationName", "Pliers");
        if (!codesArrive())
            return nullptr;
        if (c.host == SecondTapCase::quickAdd)
            return sheet()->findChild<QWidget *>("quickAddCreate")->findChild<CButton *>();
        return form->findChild<CButton *>("createItemsButton");
    }
};

// A second tap on Create, at once or while the host closes, creates nothing more.
TEST_P(WritesOnceTest, ASecondTapOnCreateWritesNothing)
{
    // The button can be destroyed with its host between the clicks; QPointer then turns null
    // instead of dangling.
    const QPointer<CButton> create(openAndFill());
    ASSERT_NE(create, nullptr);
    const QString code = state().generatedItemIds.first();
    QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    // The button being gone also ends this wait, and the second click is then skipped.
    if (GetParam().whileClosing) {
        // The host is on its way out (the animation clock stands still until advanced).
        ASSERT_TRUE(waitFor([&] { return !create || (sheet() ? sheet()->isClosing() : router->stackNames() == QStringList{"ItemsRoute"}); }));
        if (sheet()) {
            EXPECT_TRUE(sheet()->isClosing());
        }
    }
    if (create)
        QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    advance(600); // the form creates 500 ms after it closed
    ASSERT_TRUE(waitFor([&] { return !itemsNamed("Pliers").isEmpty(); }));
    ASSERT_TRUE(createdBarShows());
    // A second write could land after the first item shows, so time runs on before counting.
    advance(1000);
    EXPECT_EQ(itemsNamed("Pliers").size(), 1);
    // Entries read code:count:marking, so "X:1:shared" gives "X".
    EXPECT_EQ(itemsNamed("Pliers").first().section(':', 0, 0), code);
}

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, WritesOnceTest,
                         ::testing::Values(SecondTapCase{"quickAddDoubleTap", SecondTapCase::quickAdd, false},
                                           SecondTapCase{"quickAddWhileClosing", SecondTapCase::quickAdd, true},
                                           SecondTapCase{"formSheetDoubleTap", SecondTapCase::formSheet, false},
                                           SecondTapCase{"formSheetWhileClosing", SecondTapCase::formSheet, true},
                                           SecondTapCase{"formPageDoubleTap", SecondTapCase::formPage, false}),
                         [](const ::testing::TestParamInfo<SecondTapCase> &info) { return std::string(info.param.name); });

} // namespace
