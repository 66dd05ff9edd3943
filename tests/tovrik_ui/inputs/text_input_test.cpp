#include "../sample_icons.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace sample_icons;
using namespace tovrik_ui;

namespace {
constexpr IconData searchIcon{0xE30C, CIconStyle::bold}; // "magnifying-glass"
// The border while focused and while in error: the scheme's primary and its error red.
const QRgb focusBorder = lightColorScheme().primary.rgba();
const QRgb errorBorder = lightColorScheme().error.rgba();

class TextInputTest : public testsupport::ScreenTest {
protected:
    // Gives the window and then `widget` the keyboard focus.
    void focus(QWidget *widget)
    {
        host().activateWindow();
        QApplication::setActiveWindow(&host());
        widget->setFocus(Qt::MouseFocusReason);
        settle();
    }
};

TEST_F(TextInputTest, ErrorBorderBeatsFocusAndAnEmptyErrorShowsNothing)
{
    struct Row {
        const char *name;
        QString errorText;
        bool focused;
        QRgb border;
        bool errorLine;
    };
    const Row rows[] = {
        {"at rest", {}, false, 0x00000000, false},
        {"empty error", QString(""), false, 0x00000000, false},
        {"empty error, focused", QString(""), true, focusBorder, false},
        {"error", "Required", false, errorBorder, true},
        {"error, focused", "Required", true, errorBorder, true},
    };
    for (const Row &r : rows) {
        CTextInputOptions options;
        options.hint = QStringLiteral("Name");
        options.errorText = r.errorText;
        auto *input = mount(new CTextInput(options));
        if (r.focused)
            focus(input->editor());
        else
            input->editor()->clearFocus(); // the window gives its first field the focus
        advance(CTextInput::borderMs);
        EXPECT_EQ(input->isFocused(), r.focused) << r.name;
        EXPECT_EQ(input->borderColor().rgba(), r.border) << r.name;
        EXPECT_EQ(input->errorLine()->isVisibleTo(input), r.errorLine) << r.name;
        if (r.errorLine) {
            EXPECT_EQ(input->errorLine()->text(), r.errorText) << r.name;
            // 8 under the field and 8 in from its sides.
            const QRect line = input->errorLine()->geometry().translated(input->errorLine()->parentWidget()->pos());
            EXPECT_EQ(line.top(), qRound(input->fieldRect().bottom()) + 8) << r.name;
            EXPECT_EQ(line.left(), 8) << r.name;
            EXPECT_EQ(line.right(), input->width() - 1 - 8) << r.name;
        }
        delete input;
    }
}

TEST_F(TextInputTest, BorderColourChangesOverFourHundredMilliseconds)
{
    auto *input = mount(new CTextInput({.hint = QStringLiteral("Name")}));
    focus(input->editor());
    EXPECT_EQ(input->targetBorderColor().rgba(), focusBorder);
    EXPECT_LT(input->borderColor().alpha(), 40);
    advance(200);
    const QColor half = input->borderColor();
    EXPECT_NEAR(half.alpha(), 128, 20);
    EXPECT_EQ(half.rgb(), QColor::fromRgba(focusBorder).rgb()); // only the alpha moves
    advance(200);
    EXPECT_EQ(input->borderColor().rgba(), focusBorder);

    // An error while focused turns the border from primary to red, through the colours between.
    input->setErrorText(QStringLiteral("Required"));
    advance(200);
    const QColor between = input->borderColor();
    EXPECT_NE(between.rgba(), focusBorder);
    EXPECT_NE(between.rgba(), errorBorder);
    advance(200);
    EXPECT_EQ(input->borderColor().rgba(), errorBorder);

    // Clearing the error goes back to the focus colour; leaving the field fades it out.
    input->setErrorText({});
    advance(400);
    EXPECT_EQ(input->borderColor().rgba(), focusBorder);
    input->editor()->clearFocus();
    advance(400);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(input->borderColor().alpha(), 0);
}

TEST_F(TextInputTest, CompactAndMediumDimensions)
{
    struct Row {
        CTextInputSize size;
        qreal icon;
        int gap, surfaceLeft, textPointSize, suffixWidth, suffixHeight;
    };
    const Row rows[] = {{CTextInputSize::compact, 20, 12, 16, 14, 24 + 2 * 12, 24 + 2 * 4},
                        {CTextInputSize::medium, 24, 16, 24, 16, 24 + 2 * 16, 24 + 2 * 8}};
    for (const Row &r : rows) {
        CTextInputOptions options;
        options.prefixIcon = searchIcon;
        options.suffixIcon = eyeBold;
        options.size = r.size;
        auto *input = mount(new CTextInput(options));
        const QRectF icon = input->prefixIconRect();
        EXPECT_EQ(icon.width(), r.icon);
        // The icon sits inside both borders and the surface padding; the text starts a gap after it.
        EXPECT_EQ(icon.left() - input->fieldRect().left(), 2 + 2 + r.surfaceLeft);
        EXPECT_EQ(input->editor()->geometry().left() - icon.right(), r.gap);
        EXPECT_EQ(input->suffixButton()->geometry().left() - input->editor()->geometry().right() - 1, r.gap);
        EXPECT_EQ(input->suffixButton()->sizeHint(), QSize(r.suffixWidth, r.suffixHeight));
        EXPECT_EQ(input->editor()->font().pixelSize() > 0 ? input->editor()->font().pixelSize() : input->editor()->font().pointSizeF(),
                  r.textPointSize);
        EXPECT_EQ(input->editor()->font().weight(), QFont::Bold);
        delete input;
    }
}

TEST_F(TextInputTest, MultilineIsFiveLinesTallAndScrollsBeyond)
{
    auto *input = mount(new CTextInput({.hint = QStringLiteral("Notes"), .multiline = true}));
    ASSERT_NE(input->plainTextEdit(), nullptr);
    const int emptyHeight = input->height();
    const qreal line = AppTextStyles::bold16().metrics().lineSpacing();
    EXPECT_GE(input->editor()->height(), 5 * line + 2 * 8);
    EXPECT_LT(input->editor()->height(), 6 * line);

    input->setText(QStringLiteral("1\n2\n3\n4\n5"));
    settle();
    EXPECT_EQ(input->plainTextEdit()->verticalScrollBar()->maximum(), 0);
    input->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    settle();
    EXPECT_GT(input->plainTextEdit()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(input->height(), emptyHeight);
}

// Qt breaks a long word by searching each line to the word's end: a megabyte without a space,
// wrapped at word boundaries, held the window for minutes. Such a text wraps anywhere, however it
// came in (set, pasted, undone), and ordinary text goes back to wrapping at words.
TEST_F(TextInputTest, AMegabyteWithoutASpaceWrapsAnywhereAndWordsAtWords)
{
    const QString megabyte(1 << 20, QLatin1Char('x'));
    auto *input = mount(new CTextInput({.multiline = true}));
    QPlainTextEdit *edit = input->plainTextEdit();
    ASSERT_NE(edit, nullptr);
    const auto lines = [edit] { return edit->document()->firstBlock().layout()->lineCount(); };

    input->setText(megabyte);
    settle();
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_GT(lines(), 1000);
    EXPECT_EQ(input->text(), megabyte);

    input->setText(QStringLiteral("A drill and its case"));
    settle();
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // Pasted over a selection, then undone and redone.
    focus(edit);
    edit->selectAll();
    QApplication::clipboard()->setText(megabyte);
    edit->paste();
    settle();
    EXPECT_EQ(input->text(), megabyte);
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    edit->undo();
    settle();
    EXPECT_EQ(input->text(), "A drill and its case");
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->redo();
    settle();
    EXPECT_EQ(input->text(), megabyte);
    EXPECT_EQ(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_GT(lines(), 1000);

    // A one-line field shows the start of such a text.
    auto *line = mount(new CTextInput({.initialValue = megabyte}));
    settle();
    EXPECT_TRUE(line->text() == megabyte) << line->text().size();
}

TEST_F(TextInputTest, TheControllerHoldsTheTextAndStaysTheCallers)
{
    auto controller = std::make_unique<CTextController>(QStringLiteral("from controller"));
    QStringList changes;
    auto *first = mount(new CTextInput({.controller = controller.get(),
                                        .initialValue = QStringLiteral("ignored"),
                                        .onChanged = [&](const QString &t) { changes << t; }}));
    auto *second = mount(new CTextInput({.controller = controller.get()}));
    auto *own = mount(new CTextInput({.initialValue = QStringLiteral("own")}));
    EXPECT_EQ(first->text(), "from controller");
    EXPECT_EQ(own->text(), "own");

    // Typing into one field writes the controller, and every field bound to it shows the text.
    focus(first->editor());
    first->lineEdit()->clear();
    QTest::keyClicks(first->editor(), "ab");
    EXPECT_EQ(controller->text(), "ab");
    EXPECT_EQ(second->text(), "ab");
    EXPECT_EQ(own->text(), "own");
    EXPECT_EQ(changes, QStringList({"a", "ab"}));

    // A text set by the caller is shown but is not an edit.
    controller->setText(QStringLiteral("set"));
    EXPECT_EQ(first->text(), "set");
    EXPECT_EQ(changes.size(), 2);

    // The fields never delete the controller; a controller that goes first leaves them their text.
    QPointer<CTextController> alive(controller.get());
    delete first;
    settle();
    ASSERT_TRUE(alive);
    controller.reset();
    EXPECT_EQ(second->text(), "set");
    QTest::keyClicks(second->editor(), "!");
    EXPECT_EQ(second->text(), "set!");
}

TEST_F(TextInputTest, OptionsChangeWithoutLosingTheEditorOrItsFocus)
{
    auto *input = mount(new CTextInput({.hint = QStringLiteral("Name")}));
    focus(input->editor());
    QTest::keyClicks(input->editor(), "Kit");
    QWidget *editor = input->editor();
    input->setOptions({.hint = QStringLiteral("Other"), .suffixIcon = eyeBold, .size = CTextInputSize::compact});
    settle();
    EXPECT_EQ(input->editor(), editor);
    EXPECT_TRUE(input->isFocused());
    EXPECT_EQ(input->text(), "Kit");

    // Becoming multiline swaps the editor, keeping the text and the focus.
    input->setOptions({.multiline = true});
    settle();
    EXPECT_NE(input->plainTextEdit(), nullptr);
    EXPECT_EQ(input->text(), "Kit");
    EXPECT_TRUE(input->editor()->hasFocus());
}

TEST_F(TextInputTest, SuffixButtonRunsItsActionAndPasswordsAreHidden)
{
    int taps = 0;
    auto *input = mount(new CTextInput({.suffixIcon = eyeBold, .onSuffixIconTap = [&] { ++taps; }, .obscureText = true}));
    QTest::mouseClick(input->suffixButton(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(input->lineEdit()->echoMode(), QLineEdit::Password);
    auto *autofocused = mount(new CTextInput({.autofocus = true}));
    EXPECT_EQ(QApplication::focusWidget() == autofocused->editor() || autofocused->editor()->hasFocus() ||
                  host().focusWidget() == autofocused->editor(),
              true);
}

} // namespace
