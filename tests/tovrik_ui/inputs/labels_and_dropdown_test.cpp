/*
 * Mounts labels, dropdowns and message lines in a test screen and checks their text, the pixel
 * geometry of their parts and which taps reach the callbacks. Translatable texts are read from a
 * small table, which a test swaps from English to Czech to see mounted widgets follow. Geometry is
 * read only once the layout is settled, so a test that resizes something settles again before
 * measuring. The last test puts the components together in one column and takes a picture in each
 * language.
 */
#include "../sample_icons.h"
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_form_section.h"
#include "tovrik_ui/components/inputs/c_info_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace sample_icons;
using namespace tovrik_ui;

namespace {
constexpr IconData boldHouseIcon{0xE2C2, CIconStyle::bold}; // "house"
constexpr IconData infoIcon{0xE2CE};                    // "info"

// The application's text table and its helper, as far as these components need them.
struct FormTexts {
    // Both tables below fill these fields by position, so a field added or moved here must be
    // added or moved in the same place in each of them.
    QString optional, name, notes;
};
// Takes a pointer to a FormTexts member and wraps it as a reader instead of a fixed string, which
// is what lets a mounted widget change its text when the table is swapped.
template <typename F>
UiText localised(F read)
{
    return UiText::from<FormTexts>(std::move(read));
}
TextTable englishTexts()
{
    // Static, so the table is built on the first call and later calls hand out the same object.
    static auto t = std::make_shared<const FormTexts>(FormTexts{"Optional", "Name", "Notes"});
    return TextTable::of(t, QStringLiteral("en"));
}
TextTable czechTexts()
{
    static auto t = std::make_shared<const FormTexts>(FormTexts{"Volitelné", "Název", "Poznámky"});
    return TextTable::of(t, QStringLiteral("cs"));
}

class LabelsTest : public testsupport::ScreenTest {};

TEST_F(LabelsTest, LabelShowsSecondaryTextAndAlignsToTheTopWithADescription)
{
    setTexts(englishTexts());
    int actions = 0;
    auto *plain = mount(new CLabel(localised(&FormTexts::name),
                                   {.secondaryText = localised(&FormTexts::optional), .leadingIcon = CIcons::tag,
                                    .actionIcon = eyeBold, .onAction = [&] { ++actions; }}));
    auto *described = mount(new CLabel(QStringLiteral("Location"),
                                       {.description = QStringLiteral("Where the item is kept"), .leadingIcon = CIcons::tag,
                                        .actionIcon = eyeBold, .onAction = [&] { ++actions; }}));
    EXPECT_EQ(plain->labelBlock().plainText(), "Name (Optional)");
    // Fatal, because the next line indexes the second run.
    ASSERT_EQ(plain->labelBlock().runs().size(), 2);
    EXPECT_EQ(plain->labelBlock().runs()[1].style.weight, 400); // the secondary text is regular

    // Without a description everything is centred on the row; with one, the icon sits 2 from
    // the top and the action at the top.
    EXPECT_NEAR(plain->leadingIconRect().center().y(), plain->height() / 2.0, 0.5);
    // The tolerance is 1 because QRect::center() works in whole pixels: a button 40 high at the
    // top of a row 40 high has its centre at (0 + 39) / 2 = 19, against 40 / 2.0 = 20.
    EXPECT_NEAR(plain->iconAction()->geometry().center().y(), plain->height() / 2.0, 1);
    EXPECT_EQ(described->leadingIconRect().top(), 2);
    EXPECT_EQ(described->iconAction()->geometry().top(), 0);
    EXPECT_EQ(described->textRect().top(), 0);
    EXPECT_GT(described->height(), plain->height());

    // The icon action: tertiary, padding 16 left and 8 above and below; it runs onAction.
    EXPECT_EQ(plain->iconAction()->sizeHint(), QSize(16 + 24, 8 + 24 + 8));
    QTest::mouseClick(plain->iconAction(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);

    // The label is not rebuilt: swapping the table alone must change both the main and the
    // secondary text.
    setTexts(czechTexts());
    EXPECT_EQ(plain->labelBlock().plainText(), "Název (Volitelné)");
}

TEST_F(LabelsTest, LabelActionsShowWhenGivenAndAllRunTheOneAction)
{
    int actions = 0;
    auto *label = mount(new CLabel(QStringLiteral("Tags"), {.outlinedActionLabel = QStringLiteral("Add"),
                                                           .actionLabel = QStringLiteral("Clear"),
                                                           .onAction = [&] { ++actions; }}));
    ASSERT_NE(label->outlinedAction(), nullptr);
    ASSERT_NE(label->textAction(), nullptr);
    // No actionIcon was given, so there is no icon button, even though onAction is set.
    EXPECT_EQ(label->iconAction(), nullptr);
    // In order, 8 apart, the text button with 16 of padding on its left.
    EXPECT_EQ(label->textAction()->geometry().left() - label->outlinedAction()->geometry().right() - 1, 8);
    // QRect::right() is the last column inside the rectangle, so a button flush with the end of a
    // label 300 wide has right() = 299. The gap above subtracts 1 for the same reason.
    EXPECT_EQ(label->textAction()->geometry().right(), label->width() - 1);
    QTest::mouseClick(label->outlinedAction(), Qt::LeftButton);
    // Clicks 4 in from the right end, clear of the 16 of padding on the left.
    QTest::mouseClick(label->textAction(), Qt::LeftButton, {}, QPoint(label->textAction()->width() - 4, 8));
    EXPECT_EQ(actions, 2);

    // An action label without onAction shows but takes no taps.
    auto *inert = mount(new CLabel(QStringLiteral("Label"), {.actionLabel = QStringLiteral("Extra Text Button")}));
    EXPECT_FALSE(inert->textAction()->hasTap());
}

TEST_F(LabelsTest, DropdownShowsItsValuesOrItsPlaceholderAndOpensOnTap)
{
    // One counter serves all the dropdowns here, so the final count is the sum of their taps.
    int taps = 0;
    auto *chosen = mount(new CDropdown({new CLabelWithColoredIconButton(QStringLiteral("HouseA/Floor1"), QColor(0xFF42AF8B), boldHouseIcon),
                                        new CLabelWithColoredIconButton(QStringLiteral("HouseB/Floor1"), QColor(0xFFE49329), boldHouseIcon)},
                                       [&] { ++taps; }, CSurfaceType::card, QStringLiteral("Select")));
    auto *placeholder = mount(new CDropdown({}, [&] { ++taps; }, CSurfaceType::input, QStringLiteral("Select")));
    auto *bare = mount(new CDropdown({}, [&] { ++taps; }, CSurfaceType::input, QString()));
    EXPECT_FALSE(chosen->showsPlaceholder());
    EXPECT_TRUE(placeholder->showsPlaceholder());
    EXPECT_FALSE(bare->showsPlaceholder());

    // The values start inside the border and padding (2 + 24, 2 + 20), 12 apart in a row.
    auto inDropdown = [chosen](QWidget *value) { return QRect(value->mapTo(chosen, QPoint()), value->size()); };
    // Both rectangles are in the dropdown's own coordinates, whatever widgets lie between it and
    // the values. The first is kept as the reference for the checks after the resize.
    const QRect first = inDropdown(chosen->values()[0]), second = inDropdown(chosen->values()[1]);
    EXPECT_EQ(first.topLeft(), QPoint(26, 22));
    EXPECT_EQ(second.left() - first.right() - 1, 12);
    // The caret: 24 at the end, inside the padding, at the top.
    EXPECT_EQ(chosen->caretRect(), QRectF(chosen->width() - 26 - 24, 22, 24, 24));
    // With neither values nor placeholder only the caret is left: padding around 24.
    EXPECT_EQ(bare->height(), 2 * 22 + 24);

    // Values wrap onto a second row 12 lower when the width runs out.
    host().resize(260 + 2 * 16, host().height());
    // The host is now 260 + 32 = 292 wide; the new layout has to be in place before positions are
    // read again.
    settle();
    // bottom() is the last row inside the rectangle, hence the + 1. If the first value is 30 high
    // and starts at 22, its bottom is 51 and the second value starts at 64.
    EXPECT_EQ(inDropdown(chosen->values()[1]).top(), first.bottom() + 1 + 12);
    // Counts both rows at the first value's height, so it holds only while the two values are
    // equally tall: at 30 each, 44 + 60 + 12 = 116.
    EXPECT_EQ(chosen->height(), 2 * 22 + 2 * first.height() + 12);

    QTest::mouseClick(placeholder, Qt::LeftButton);
    QTest::mouseClick(chosen->values()[0], Qt::LeftButton); // a tap on a value opens it too
    EXPECT_EQ(taps, 2);
}

TEST_F(LabelsTest, MessageLinesWrapBesideTheirIcons)
{
    auto *error = mount(new CErrorText(QStringLiteral("The code must be unique within the organisation, please choose another one")));
    auto *info = mount(new CInfoText(infoIcon, QStringLiteral("Codes are printed as QR codes")));
    // Narrow enough to force the long message onto several lines; the info line keeps its own
    // width.
    error->setFixedWidth(220);
    settle();
    EXPECT_EQ(error->iconRect().width(), 20);
    // The 20 wide icon plus a gap of 8. The info line below has the same gap after a 24 wide icon,
    // giving 32.
    EXPECT_EQ(error->textRect().left(), 28);
    EXPECT_GT(error->textBlock().lineCount(error->textRect().width()), 1);
    // The run's colour is dereferenced, so the run must carry one of its own. The comparison is
    // with the light scheme, so the screen has to be showing that theme.
    EXPECT_EQ(*error->textBlock().runs()[0].style.color, lightColorScheme().error);
    EXPECT_EQ(info->iconRect().width(), 24);
    EXPECT_EQ(info->textRect().left(), 32);
    EXPECT_EQ(*info->textBlock().runs()[0].style.color, lightColorScheme().textTertiary);
}

TEST_F(LabelsTest, Screenshot)
{
    setTexts(englishTexts());
    host().column()->setSpacing(16);
    // Lives on the stack and is destroyed at the end of the test body, while the field bound to it
    // is still mounted. This relies on a field coping with a controller that goes first.
    CTextController shared(QStringLiteral("Hammer"));
    mount(new CTextInput({.hint = QStringLiteral("Input me"), .controller = &shared}), 440);
    mount(new CTextInput({.hint = QStringLiteral("Search"), .prefixIcon = {0xE30C, CIconStyle::bold}}));
    mount(new CTextInput({.hint = QStringLiteral("Enter Text"), .suffixIcon = eyeBold, .errorText = QStringLiteral("Error text")}));
    auto *focused = mount(new CTextInput({.hint = QStringLiteral("Tap to see focus border"), .prefixIcon = {0xE3AE, CIconStyle::bold},
                                          .size = CTextInputSize::compact}));
    mount(new CTextInput({.hint = localised(&FormTexts::notes), .multiline = true}));
    mount(new CLabel(QStringLiteral("Label"), {.secondaryText = localised(&FormTexts::optional), .actionLabel = QStringLiteral("Extra Text Button"), .onAction = [] {}}));
    mount(new CLabel(QStringLiteral("Label"), {.description = QStringLiteral("A description under the label, wrapping when it is long enough to need it"),
                                               .leadingIcon = CIcons::tag, .outlinedActionLabel = QStringLiteral("Small Button"), .onAction = [] {}}));
    mount(new CLabeledTextInput(localised(&FormTexts::name), {.hint = QStringLiteral("Enter you input...")}, localised(&FormTexts::optional)));
    // The second name contains literal tag characters, so the picture shows how the value label
    // draws them.
    mount(new CLabeledDropdown(QStringLiteral("Location"),
                               {new CLabelWithColoredIconButton(QStringLiteral("HouseA/Floor1"), QColor(0xFF42AF8B), boldHouseIcon),
                                new CLabelWithColoredIconButton(QStringLiteral("<b>Shed</b>"), QColor(0xFFE49329), boldHouseIcon)},
                               [] {}, QStringLiteral("Select")));
    mount(new CDropdown({}, [] {}, CSurfaceType::card, QStringLiteral("Select")));
    mount(new CInfoText(infoIcon, QStringLiteral("Codes are printed on the labels as QR codes.")));
    // A QVBoxLayout constructed with a widget installs itself on it. That makes row the owner of
    // the layout and the parent of the input, and lets row->layout() return it below.
    auto *row = new QWidget;
    (new QVBoxLayout(row))->addWidget(new CLabeledTextInput(QStringLiteral("Count"), {.hint = QStringLiteral("1")}));
    row->layout()->setContentsMargins(16, 16, 16, 16);
    mount(new CFormSection(QStringLiteral("Details"), {row}));
    // Keyboard focus takes effect only in an active window, so the window is activated before the
    // editor is given the focus.
    host().activateWindow();
    QApplication::setActiveWindow(&host());
    focused->editor()->setFocus();
    // Gives the focus border the 400 ms its colour change takes, so the picture shows it finished.
    advance(400);
    shoot(QStringLiteral("text_inputs"));
    // Only the texts made with localised() change in the second picture; the literal ones stay as
    // they are.
    setTexts(czechTexts());
    shoot(QStringLiteral("text_inputs_czech"));
}

} // namespace
