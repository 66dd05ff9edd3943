/*
 * Checks that a mounted widget tree follows its surroundings: the current text table, the scheme
 * of its theme, and the tree it is moved into. Two tables of the same type hold the English and
 * Czech words, and widgets are given references to a field of that type instead of finished
 * strings. The tests mount widgets, switch the table, scheme or parent, and then read back texts,
 * label weights, widths and single pixels. Widths are compared as well as texts, because a longer
 * word or a bolder label has to be measured again.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/components/dialogs/c_dialog_header.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
// A text table of the tests' own: the kit reads any table type the application places.
struct Words {
    // Both tables below fill these fields by position. The fields share one type, so the compiler
    // cannot notice two swapped words: a new field needs its word at the same place in both lists.
    QString save, tag, saved, itemStored, removeTitle, removeQuestion, cancel;
};
TextTable english()
{
    // Built on the first call and shared by later ones, so switching back to English places the
    // same table object again.
    static auto table = std::make_shared<const Words>(Words{"Save", "Tag", "Saved", "The item was stored.", "Remove item",
                                                            "Remove the drill from the register?", "Cancel"});
    return TextTable::of(table, QStringLiteral("en"));
}
TextTable czech()
{
    static auto table = std::make_shared<const Words>(Words{"Uložit změny", "Štítek", "Uloženo", "Položka byla uložena.",
                                                            "Odebrat položku", "Odebrat vrtačku z evidence?", "Zrušit"});
    return TextTable::of(table, QStringLiteral("cs"));
}
// Keeps a pointer to the field, not the word itself, which lets the same UiText give "Save" from
// one table and "Uložit změny" from the other.
UiText word(QString Words::*member) { return UiText::from<Words>(member); }

class TextsAndThemeTest : public testsupport::ScreenTest {};

TEST_F(TextsAndThemeTest, ALanguageSwitchReTextsAMountedTreeAndAThemeSwitchRepaintsIt)
{
    setTexts(english());
    auto *tree = new QWidget;
    auto *column = new QVBoxLayout(tree);
    auto *button = new CButton(CButtonType::primary, CButtonSize::medium, word(&Words::save), [] {});
    // The left alignment keeps the button at the width of its size hint. Without it the layout
    // would stretch the button over the column, and its width would say nothing about its text.
    column->addWidget(button, 0, Qt::AlignLeft);
    auto *chip = new CChip(CChipType::small, word(&Words::tag));
    column->addWidget(chip, 0, Qt::AlignLeft);
    auto *fixed = new CChip(CChipType::small, QStringLiteral("Vrtačka 18 V")); // user data stays as it is
    column->addWidget(fixed, 0, Qt::AlignLeft);
    mount(tree, 460, 520);
    CFlashBarExtension::showCSuccessBar(&host(), word(&Words::itemStored), {}, {}, word(&Words::saved));
    auto *dialog = new CDialog({word(&Words::removeTitle), word(&Words::removeQuestion), {}, nullptr,
                                {new CDialogButton(word(&Words::cancel), [] {}, CButtonType::tertiary)}, CSurfaceType::card});
    showCDialog(&host(), dialog);
    advance(300);
    auto *bar = host().findChild<CFlashBar *>();
    auto *dialogButton = dialog->findChild<CDialogButton *>();
    auto *dialogTitle = dialog->findChild<TextSpanView *>(QStringLiteral("title"));
    auto *dialogMessage = dialog->findChild<TextSpanView *>(QStringLiteral("message"));
    // A search that finds nothing gives null, so the test stops here before the lambda below reads
    // through these pointers.
    ASSERT_TRUE(bar && dialogButton && dialogTitle && dialogMessage);

    // Reads the live widgets at each call, so one lambda serves all three comparisons. Its order
    // has to match the expected lists.
    auto texts = [&] {
        return QStringList{button->labelText(), chip->accessibleName(), fixed->accessibleName(), bar->titleText(),
                           bar->contentText(), dialogTitle->plainText(), dialogMessage->plainText(), dialogButton->labelText()};
    };
    const QStringList inEnglish{"Save", "Tag", "Vrtačka 18 V", "Saved", "The item was stored.", "Remove item",
                                "Remove the drill from the register?", "Cancel"};
    EXPECT_EQ(texts(), inEnglish);
    // The yardstick for both switches: the longer Czech word must exceed it, and the return to
    // English must give exactly this width again.
    const int englishWidth = button->width();

    setTexts(czech());
    EXPECT_EQ(texts(), (QStringList{"Uložit změny", "Štítek", "Vrtačka 18 V", "Uloženo", "Položka byla uložena.", "Odebrat položku",
                                    "Odebrat vrtačku z evidence?", "Zrušit"}));
    EXPECT_GT(button->width(), englishWidth); // measured again, not only repainted
    EXPECT_EQ(button->width(), button->sizeHint().width());
    shoot(QStringLiteral("language_switch_czech"));

    setTexts(english());
    EXPECT_EQ(texts(), inEnglish);
    EXPECT_EQ(button->width(), englishWidth);

    // The dialog's card header takes the other scheme's colour at once.
    const QPoint header = dialog->header()->mapTo(&host(), QPoint(dialog->header()->width() - 20, 10));
    // The sampled point lies 20 pixels in from the header's right edge and 10 down. The light card
    // surface is opaque white there, the dark one 0xFF282937.
    EXPECT_EQ(host().grab().toImage().pixel(header), 0xFFFFFFFFu);
    host().theme().setScheme(darkColorScheme());
    settle();
    EXPECT_EQ(host().grab().toImage().pixel(header), 0xFF282937u);
}

TEST_F(TextsAndThemeTest, AWidgetFollowsTheThemeOfTheTreeItsAncestorMovesTo)
{
    // Kit widgets keep their theme; moving a plain container that holds one into another tree
    // (the widget itself gets no event) must still reach the new theme.
    testsupport::ThemedHost dark(darkColorScheme());
    // The chip sits two levels below the widget that moves: holder, then inner, then chip.
    auto *holder = new QWidget;
    auto *inner = new QWidget(holder);
    auto *chip = new CStatusChip(QStringLiteral("Ověřeno"), CAccentColor::green);
    chip->setParent(inner);
    mount(holder);
    EXPECT_FALSE(chip->labelStyle().weight == 400); // light: bold
    // Takes the holder out of the light tree without rebuilding the chip, so the new weight can
    // only come from a fresh look at the theme.
    holder->setParent(&dark);
    EXPECT_EQ(chip->labelStyle().weight, 400); // dark: regular
    holder->setParent(nullptr);
    EXPECT_EQ(chip->labelStyle().weight, 700); // outside every tree: the application's light theme
    // Without a parent the holder has no other owner; deleting it takes inner and the chip along.
    delete holder;
}

TEST_F(TextsAndThemeTest, ASchemeSwitchMeasuresAgain)
{
    // A status chip sets its label in bold in the light scheme and regular in the dark one.
    host().theme().setScheme(darkColorScheme());
    auto *chip = new CStatusChip(QStringLiteral("Ověřeno dnes"), CAccentColor::green);
    auto *row = new QWidget;
    (new QVBoxLayout(row))->addWidget(chip, 0, Qt::AlignLeft);
    mount(row);
    const int darkWidth = chip->width();
    host().theme().setScheme(lightColorScheme());
    settle();
    EXPECT_GT(chip->width(), darkWidth);
    // Growing is not enough: the layout must have given the chip exactly the width its new hint
    // asks for.
    EXPECT_EQ(chip->width(), chip->sizeHint().width());
}

} // namespace
