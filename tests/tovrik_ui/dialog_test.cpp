/*
 * Opens dialogs over a themed window and checks their measurements, colours, focus handling and
 * closing. Each case describes a dialog by its config, and the fixture creates it, shows it over
 * the window and runs the pending events, so the returned dialog can be measured at once.
 * Positions are mapped into the dialog's own coordinates before they are compared. The dialog's
 * parent is the presentation, which hands out the future that finishes on closing. Three cases
 * also switch the window's scheme while a dialog is open.
 */
#include "support/screen/themed_host.h"

#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_actions.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog_header.h"

#include "tovrik_ui/components/buttons/c_button.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
// Gives new buttons on each call, because a widget has one parent at a time and a pair can't be
// shared between two dialogs.
QList<QWidget *> twoButtons()
{
    return {new CDialogButton(QStringLiteral("Zrušit"), [] {}, CButtonType::secondary),
            new CDialogButton(QStringLiteral("Smazat"), [] {}, CButtonType::dangerous)};
}

// The dialog must be an ancestor of the widget, as mapTo() requires. The result is an integer
// QRect whose bottom() and right() are the last pixel inside, so a gap between two rectangles is
// next.top() - previous.bottom() - 1.
QRect in(QWidget *w, QWidget *dialog) { return QRect(w->mapTo(dialog, QPoint()), w->size()); }
} // namespace

class DialogTest : public ::testing::Test {
protected:
    // Starts 800 wide in the light scheme, well above the dialog's 400. Cases that need a narrow
    // window resize it themselves.
    testsupport::ThemedHost window{lightColorScheme(), 800};
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
    }
    // The events are drained before returning, because sizes and positions read earlier might not
    // be final.
    CDialog *present(const CDialog::Config &config)
    {
        auto *dialog = new CDialog(config);
        showCDialog(&window, dialog);
        testsupport::drainEvents();
        return dialog;
    }
};

TEST_F(DialogTest, TitleAndActionsOnly)
{
    // The config is filled by position: title, message, a builder for a styled message, content,
    // actions and, where given, the surface type. Here the three middle parts are left out, so
    // header and actions are neighbours.
    CDialog *d = present({QStringLiteral("Smazat položku?"), std::nullopt, {}, nullptr, twoButtons()});
    EXPECT_EQ(d->width(), 400);
    const QRect header = in(d->header(), d), actions = in(d->actions(), d);
    EXPECT_EQ(header.top(), 2);                            // inside the card's 2-pixel border
    // The two gaps add up even with nothing between them. If the header ended at pixel 57, the
    // actions would start at 98, as 98 - 57 - 1 = 40.
    EXPECT_EQ(actions.top() - header.bottom() - 1, 16 + 24); // the 16 gap and the 24 gap
    EXPECT_EQ(d->height() - actions.bottom() - 1, 16 + 2);  // bottom padding inside the border
    // The side inset is the border plus the padding, 18 in total, and the right side mirrors it.
    EXPECT_EQ(actions.left(), 2 + 16);
    EXPECT_EQ(d->width() - actions.right() - 1, 16 + 2);
}

TEST_F(DialogTest, MessageThenContentWithoutGapAndTheGapWhenAllThree)
{
    auto *content = new QWidget;
    content->setFixedHeight(30);
    CDialog *d = present({QStringLiteral("Titulek"), QStringLiteral("Zpráva"), {}, content, twoButtons()});
    QWidget *message = d->findChild<QWidget *>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    // Header to message is 16, message to content is 0, and content to actions is 24. The 24
    // between text and content comes in only when the styled message is there too, as the second
    // dialog shows.
    EXPECT_EQ(in(message, d).top() - in(d->header(), d).bottom() - 1, 16);
    EXPECT_EQ(in(content, d).top(), in(message, d).bottom() + 1);
    EXPECT_EQ(in(d->actions(), d).top() - in(content, d).bottom() - 1, 24);

    // A second content widget is needed because the first one already sits in the dialog above,
    // which is still open.
    auto *content2 = new QWidget;
    content2->setFixedHeight(30);
    CDialog *all = present({QStringLiteral("Titulek"), QStringLiteral("Zpráva"),
                            [](const CustomColorScheme &s) { return s.textStyles.bold14PrimaryTextSpan(QStringLiteral("Tučně")); },
                            content2, {}});
    // The message parts are found by object name, so renaming them in the dialog breaks these
    // lookups.
    QWidget *span = all->findChild<QWidget *>(QStringLiteral("messageSpan"));
    EXPECT_EQ(in(content2, all).top() - in(span, all).bottom() - 1, 24);
    // No actions: the column ends with the 24 gap, then the bottom padding.
    EXPECT_EQ(all->actions()->height(), 0);
    // Without buttons the space under the content is 24 + 16 + 2 = 42.
    EXPECT_EQ(all->height() - in(content2, all).bottom() - 1, 24 + 16 + 2);
}

TEST_F(DialogTest, ButtonsShareTheWidthAndHeaderColours)
{
    // The list is kept in a variable so that the same button pointers can be measured after the
    // dialog has taken them. The third has no callback and must still get its full share of the
    // width.
    QList<QWidget *> three{new CDialogButton(QStringLiteral("A"), [] {}), new CDialogButton(QStringLiteral("Dlouhý popisek"), [] {}),
                           new CDialogButton(QStringLiteral("C"), {})};
    CDialog *d = present({QStringLiteral("Tři"), std::nullopt, {}, nullptr, three, CSurfaceType::selected});
    const int w0 = three[0]->width(), w1 = three[1]->width(), w2 = three[2]->width();
    // The inside is 400 - 2 * 18 = 364 wide. Less two gaps of 8 that leaves 348, or 116 per
    // button, whatever the label's length. The difference of 1 allows for widths that don't divide
    // evenly.
    EXPECT_LE(std::max({w0, w1, w2}) - std::min({w0, w1, w2}), 1);
    EXPECT_EQ(three[1]->x() - three[0]->geometry().right() - 1, 8);
    // Alpha is the first byte of the value. The fill of the selected header is the same in both
    // schemes, so the second check proves that switching doesn't change it.
    EXPECT_EQ(d->header()->fill().rgba(), 0xFF5155D1u);
    window.theme().setScheme(darkColorScheme());
    EXPECT_EQ(d->header()->fill().rgba(), 0xFF5155D1u);
}

TEST_F(DialogTest, ShrinksOnANarrowWindowAndCloses)
{
    // Resized before the dialog is presented, so the narrow width applies from its first layout.
    window.resize(360, 600);
    CDialog *d = present({QStringLiteral("Úzké okno"), QStringLiteral("Text"), {}, nullptr, twoButtons()});
    EXPECT_EQ(d->width(), 360 - 2 * CDialogPresentation::insetH);
    // The dialog must also follow a resize while it is open: it grows again, but stops at 400
    // although the window has 1000.
    window.resize(1000, 600);
    testsupport::drainEvents();
    EXPECT_EQ(d->width(), 400);
    auto *presentation = qobject_cast<CDialogPresentation *>(d->parentWidget());
    ASSERT_NE(presentation, nullptr);
    // Taken before the click, so the test holds its own handle and needn't ask the presentation
    // once it has closed.
    QFuture<void> closed = presentation->closed();
    QWidget *close = d->header()->findChild<QWidget *>(QStringLiteral("close"));
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    // Nothing is drained after the click, so the future must already be finished when the click
    // returns.
    EXPECT_TRUE(closed.isFinished());
}

TEST_F(DialogTest, ALongTitleWrapsAndTheDialogGrowsWithIt)
{
    CDialog *d = present({QStringLiteral("Odebrat položku „Aku vrtačka Makita 18 V s kufrem a dvěma bateriemi“ z evidence?"),
                          std::nullopt, {}, nullptr, twoButtons()});
    auto *title = d->header()->findChild<TextSpanView *>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    // Proves that the title is long enough to wrap at this width. With a single line the height
    // checks below would show nothing.
    EXPECT_GT(title->block().lineCount(title->width()), 1);
    EXPECT_GE(title->height(), title->heightForWidth(title->width())); // every line has its room
    EXPECT_GE(d->header()->height(), title->height() + 32);
    // The gap is the same 40 as under a short title, so the dialog has grown and not pushed the
    // title into the actions.
    EXPECT_EQ(in(d->actions(), d).top() - in(d->header(), d).bottom() - 1, 16 + 24);
    for (const auto *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        window.theme().setScheme(*scheme);
        testsupport::saveScreenshot(window, QStringLiteral("dialog_long_title"), scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }
}

TEST_F(DialogTest, KeepsTheKeyboardInsideAndClosesOnEscape)
{
    int below = 0, cancelled = 0;
    // Counts its presses, to show that keys typed while the dialog is open don't reach the button
    // underneath.
    auto *under = window.add(new CButton(CButtonType::secondary, CButtonSize::medium, QStringLiteral("Pod dialogem"), [&] { ++below; }),
                             Qt::AlignLeft);
    window.settle();
    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // the focus is set and the events are run.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    under->setFocus(Qt::TabFocusReason);
    testsupport::drainEvents();
    // The last check, that the focus comes back here, is meaningful only if it started here.
    ASSERT_EQ(QApplication::focusWidget(), under);

    CDialog *d = present({QStringLiteral("Smazat?"), QStringLiteral("Nelze vrátit."), {}, nullptr,
                          {new CDialogButton(QStringLiteral("Zrušit"), [&] { ++cancelled; }),
                           new CDialogButton(QStringLiteral("Smazat"), [] {}, CButtonType::dangerous)}});
    auto *presentation = qobject_cast<CDialogPresentation *>(d->parentWidget());
    ASSERT_NE(presentation, nullptr);
    QFuture<void> closed = presentation->closed();
    // Sends the key to whichever widget has the focus at that moment and returns that widget, not
    // the one focused afterwards. Without a focused widget no key is sent.
    auto keyOnFocus = [](int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget *focus = QApplication::focusWidget();
        if (focus)
            QTest::keyClick(focus, Qt::Key(key), modifiers);
        testsupport::drainEvents();
        return focus;
    };
    EXPECT_TRUE(presentation->isAncestorOf(QApplication::focusWidget())) << "the focus moves into the dialog";
    QSet<QWidget *> reached;
    // The keys are Tab, Tab, Shift+Tab, repeated. From stop 0 of three, the focus goes 1, 2, 1, 2,
    // 0, 2, 0, so it passes the end forwards and the beginning backwards.
    for (int i = 0; i < 7; ++i) {
        keyOnFocus(i % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab, i % 3 == 2 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(presentation->isAncestorOf(QApplication::focusWidget())) << "after key " << i;
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_EQ(reached.size(), 3); // the close button and both actions
    // findChild() gives the first action, the cancelling one. The loop relies on Tab reaching it,
    // since nothing else ends it.
    while (QApplication::focusWidget() != d->actions()->findChild<CDialogButton *>())
        keyOnFocus(Qt::Key_Tab);
    keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(below, 0);
    // Pressing an action runs its callback and leaves the dialog open, so closing is up to the
    // callback.
    EXPECT_FALSE(closed.isFinished());

    keyOnFocus(Qt::Key_Escape);
    EXPECT_TRUE(closed.isFinished());
    EXPECT_EQ(QApplication::focusWidget(), under); // the focus goes back where it was
}

TEST_F(DialogTest, Screenshot)
{
    window.resize(480, 460);
    // The content's text takes its style from a function of the scheme and not from a fixed
    // colour, which lets it follow the scheme switch below.
    auto *content = new CSurface(CSurfaceType::input, TextSpanView::plain(QStringLiteral("Kód: KUCH-0042"), [](const CustomColorScheme &s) {
        return s.textStyles.bold16Primary();
    }));
    content->setPadding(QMargins(12, 12, 12, 12));
    present({QStringLiteral("Smazat položku?"), QStringLiteral("Položka bude odstraněna ze všech zařízení organizace."),
             [](const CustomColorScheme &s) {
                 return s.textStyles.regular14TertiaryTextSpan(QStringLiteral("Smazáním přijdete o "),
                                                               {s.textStyles.bold14PrimaryTextSpan(QStringLiteral("historii změn")),
                                                                TextSpan{QStringLiteral(" této položky."), std::nullopt, {}}});
             },
             content, twoButtons(), CSurfaceType::elevated});
    // The same open dialog is drawn in both schemes, so the pictures also show whether its parts
    // follow a switch.
    for (const auto *scheme : {&lightColorScheme(), &darkColorScheme()}) {
        window.theme().setScheme(*scheme);
        testsupport::saveScreenshot(window, QStringLiteral("dialog"), scheme->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    // The case compares nothing itself; its result is the two saved pictures.
    SUCCEED();
}
