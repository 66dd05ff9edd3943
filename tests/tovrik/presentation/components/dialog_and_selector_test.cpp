/*
 * Drives the delete dialog and the selector button with mouse, enter and leave events and compares
 * what they show and report, in English and in Czech. The dialog tests share a fixture that opens
 * the dialog over the host and records what its confirm callback saw, and they look the dialog up
 * again after each step because closing may remove it. The button tests lay buttons out in a page
 * of fixed width and compare their heights with the button's own size constants. Both fixtures
 * load the English texts on construction, and a test that needs Czech switches while its widgets
 * are already mounted.
 */
#include "support/screen/screen_test.h"
#include "text_tables.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/dialogs/delete_dialog.h"
#include "tovrik/presentation/components/selector_button.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_header.h"
#include "tovrik_ui/components/navigation/nav_tooltip.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTest>
#include <QVBoxLayout>

using namespace tovrik;

namespace {

// The counter and the flag live as long as the test and open() does not reset them, so a test that
// opens the dialog several times reads a running total.
class DeleteDialogTest : public testsupport::ScreenTest {
public:
    DeleteDialogTest() { setTexts(table(AppLocale::en)); }

    // Searches the host on each call and gives null when no dialog is there. A pointer kept from
    // before a close could be stale, so callers ask again.
    tovrik_ui::CDialogPresentation *presentation() { return host().findChild<tovrik_ui::CDialogPresentation *>(); }
    void click(QWidget *target, QPoint at = {})
    {
        // A point of (0, 0) counts as null and means the centre of the target; to click near a
        // corner, pass another point such as (4, 4). The target must exist, since its rectangle is
        // read here.
        QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
        settle();
    }
    // Opens the dialog; `confirmed` counts the confirmations, `openWhenConfirmed` records whether
    // the dialog was still shown when the action ran.
    void open()
    {
        // The callback looks the dialog up at the moment it runs, so it records whether the dialog
        // had closed before the confirmation arrived. A dialog that is already gone counts as not
        // open.
        DeleteDialog::show(&host(), localised(&Translations::delete_), QStringLiteral("Cordless drill"), [this] {
            ++confirmed;
            openWhenConfirmed = presentation() && presentation()->isVisible();
        });
        settle();
    }
    int confirmed = 0;
    // Starts as true, so expecting false passes only if the callback ran and found the dialog
    // closed.
    bool openWhenConfirmed = true;
};

TEST_F(DeleteDialogTest, OnlyDeleteConfirmsAndItClosesFirst)
{
    mount(new QWidget, 420, 700);
    // The ways to leave without deleting. Each is a function of the fixture because the widgets it
    // clicks exist only once open() has run. The barrier case clicks the presentation itself near
    // its top left corner, away from its centre.
    const struct {
        const char *how;
        std::function<void(DeleteDialogTest &)> close;
    } dismissals[] = {
        {"cancel", [](DeleteDialogTest &t) { t.click(t.presentation()->findChild<QWidget *>("cancel")); }},
        {"close button", [](DeleteDialogTest &t) { t.click(t.presentation()->dialog()->header()->findChild<QWidget *>("close")); }},
        {"barrier", [](DeleteDialogTest &t) { t.click(t.presentation(), QPoint(4, 4)); }},
    };
    for (const auto &d : dismissals) {
        // Adds the way of closing to a failure message, since the rounds share the same lines.
        SCOPED_TRACE(d.how);
        open();
        ASSERT_NE(presentation(), nullptr);
        d.close(*this);
        // Accepts a dialog that is deleted as well as one that is merely hidden, so the test does
        // not depend on when the widget is destroyed.
        EXPECT_TRUE(presentation() == nullptr || !presentation()->isVisible());
        // Lets pending work finish before the count is read, so a confirmation that arrives late
        // is noticed too.
        settle();
        EXPECT_EQ(confirmed, 0);
    }

    // The count is still 0 after three dismissals, so the 1 below comes from this one click on
    // delete.
    open();
    click(presentation()->findChild<QWidget *>("delete"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(openWhenConfirmed);
}

// One question in each language: the lead-in, the name and a question mark.
TEST_F(DeleteDialogTest, AsksOneQuestionNamingWhatIsDeleted)
{
    mount(new QWidget, 420, 700);
    open();
    // Finds the text view anew on every call, so the second reading does not rest on a widget the
    // change of language may have replaced.
    const auto message = [this] { return presentation()->findChild<tovrik_ui::TextSpanView *>("messageSpan")->plainText(); };
    EXPECT_EQ(message(), "Are you sure you want to delete Cordless drill?");
    // The dialog stays open while the language changes: the question follows it, the name given by
    // the caller stays as it was.
    setTexts(table(AppLocale::cs));
    settle();
    EXPECT_EQ(message(), "Opravdu chcete smazat Cordless drill?");
}

TEST_F(DeleteDialogTest, Screenshot)
{
    mount(new QWidget, 480, 640);
    // Calls show() directly because open() has a fixed short name, and this picture needs one that
    // wraps.
    DeleteDialog::show(&host(), localised(&Translations::delete_),
                       QStringLiteral("A very long item name that has to wrap inside the dialog's message to stay readable"), [] {});
    settle();
    advance(400);
    shoot("delete_dialog");
    setTexts(table(AppLocale::cs));
    settle();
    shoot("delete_dialog_cs");
}

class SelectorButtonTest : public testsupport::ScreenTest {
protected:
    SelectorButtonTest() { setTexts(table(AppLocale::en)); }
};

TEST_F(SelectorButtonTest, ExpandedAndCollapsedForms)
{
    int taps = 0;
    auto *button = new SelectorButton({0xE10E, tovrik_ui::CIconStyle::regular}, QStringLiteral("Greenfield Primary School Inventory"),
                                      QStringLiteral("Organization"), [&] { ++taps; });
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(button);
    layout->addStretch(1);
    mount(page, 260, 200);
    // Tapped once in the expanded form and once more after collapsing, so the count reaches 2 only
    // if both forms report.
    button->tap();
    EXPECT_EQ(taps, 1);

    // Collapsed: the square alone; the title only as a tooltip while hovered.
    button->setCollapsed(true);
    settle();
    EXPECT_EQ(button->sizeHint(), QSize(SelectorButton::collapsedSize, SelectorButton::collapsedSize));
    EXPECT_EQ(button->tooltip(), nullptr);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the tooltip can be checked on the next line.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(button, &enter);
    ASSERT_NE(button->tooltip(), nullptr);
    EXPECT_EQ(button->tooltip()->text(), "Greenfield Primary School Inventory");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->tooltip(), nullptr);
    button->tap();
    EXPECT_EQ(taps, 2);
}

// In the sidebar's width a long name and the Czech "log in to sync" wrap to be read whole; short
// texts keep the button's one height.
TEST_F(SelectorButtonTest, LongTextsWrapAndTheButtonGrows)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *organization = new SelectorButton({0xE10E, tovrik_ui::CIconStyle::regular}, QStringLiteral("Greenfield Primary School Inventory"),
                                            localised(&Translations::organization), [] {});
    auto *signIn = new SelectorButton({0xE1B6, tovrik_ui::CIconStyle::regular}, localised(&Translations::localOnly),
                                      localised(&Translations::loginToSync), [] {});
    auto *home = new SelectorButton({0xE2C2, tovrik_ui::CIconStyle::regular}, QStringLiteral("Home"), QStringLiteral("Organization"), [] {});
    for (QWidget *button : {organization, signIn, home})
        layout->addWidget(button);
    // The stretch takes the spare height of the page; without it the layout could share that
    // height among the buttons and blur the comparison below.
    layout->addStretch(1);
    mount(page, 260, 400);
    // The page is 260 wide and its margins take 8 on either side, which leaves 244 for a button.
    // That is too narrow for the school's name on one line, but enough for the English sign-in
    // text.
    EXPECT_GT(organization->height(), SelectorButton::expandedHeight);
    EXPECT_EQ(signIn->height(), SelectorButton::expandedHeight);
    EXPECT_EQ(home->height(), SelectorButton::expandedHeight);
    shoot("selector_button_wrapping");

    setTexts(table(AppLocale::cs));
    settle();
    // The same button now outgrows the single height, so the height is worked out again when the
    // texts change. The home button has fixed texts and must not move.
    EXPECT_GT(signIn->height(), SelectorButton::expandedHeight);
    EXPECT_EQ(home->height(), SelectorButton::expandedHeight);
    shoot("selector_button_wrapping_cs");

    // Collapsing has to give up the height gained by wrapping, not just hide the texts.
    organization->setCollapsed(true);
    settle();
    EXPECT_EQ(organization->height(), SelectorButton::collapsedSize);
}

TEST_F(SelectorButtonTest, Screenshot)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(new SelectorButton({0xE10E, tovrik_ui::CIconStyle::regular},
                                         QStringLiteral("Greenfield Primary School Inventory and Storage"),
                                         localised([](const Translations &t) { return t.roleOwner(); }), [] {}));
    layout->addWidget(new SelectorButton({0xE2C2, tovrik_ui::CIconStyle::regular}, QStringLiteral("Home"),
                                         QStringLiteral("3 members"), [] {}));
    auto *collapsed = new SelectorButton({0xE2C2, tovrik_ui::CIconStyle::regular}, QStringLiteral("Home"),
                                         QStringLiteral("3 members"), [] {}, true);
    // The alignment gives the button its own size; without it the layout would offer it the full
    // width of the row.
    layout->addWidget(collapsed, 0, Qt::AlignLeft);
    layout->addStretch(1);
    mount(page, 300, 260);
    // Sent after mounting, so the global position is that of the placed button. No leave event
    // follows, so the button is still hovered in the picture.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), collapsed->mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(collapsed, &enter);
    settle();
    shoot("selector_button");
}

} // namespace
