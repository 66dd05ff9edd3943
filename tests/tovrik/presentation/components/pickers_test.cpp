/*
 * Mounts the label, icon and colour pickers on a test screen and checks what they show and what
 * they report. Labels reach the label select through a fake repository: a test adds a whole list
 * to its stream, settles, and then reads the chips and the "Unselect" action. The icon and colour
 * selects get their choices directly and report taps through callbacks. Chips need both a selected
 * id and an emitted label with that id, so a test adds labels before it expects any. The last test
 * renders the pickers together in English and Czech.
 */
#include "fake_labels_repository.h"

#include "support/screen/screen_test.h"
#include "text_tables.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/icon_picker/icons_data.h"
#include "tovrik/presentation/components/pickers/labeled_color_select.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"
#include "tovrik/presentation/components/pickers/labeled_label_select.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/animation/c_animated_switcher.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QVBoxLayout>

using namespace tovrik;
using tovrik_ui::CIconStyle;
using tovrik_ui::IconData;

namespace {

// Passing nullopt as parentId makes the label a root; the organization id and both timestamps stay
// empty because the checks here read names and tree places.
Label label(const QString &id, const QString &name, std::optional<QString> parentId, int icon, const char *color)
{
    return Label{.id = id, .iconCode = icon, .iconBackgroundColor = color, .name = name, .parentId = std::move(parentId),
                 .organizationId = QString(), .createdAt = {}, .updatedAt = {}};
}

// Overrides and texts are set in the constructor, so they are in place before a test body mounts
// its first widget.
class PickersTest : public testsupport::ScreenTest {
protected:
    PickersTest()
    {
        // The member initialisers run before this body, so the repository already exists. The cast
        // gives the override the interface type, while both pointers share one object: what a test
        // adds to the fake is what the select receives.
        overrideProviders({labelsRepositoryProvider.overrideWithValue(std::static_pointer_cast<LabelsRepository>(repository))});
        setTexts(table(AppLocale::en));
    }

    // House holds Kitchen, which holds Shelf; Attic is a second root. Attic stands before Shelf
    // here, so the list order differs from a walk down the tree (House, Kitchen, Shelf, Attic).
    const QList<Label> register_{
        label("house", "House", std::nullopt, 0xE2C2, "#ff5155d1"),
        label("kitchen", "Kitchen", QString("house"), 0xE0B4, "#ffe49329"),
        label("attic", "Attic", std::nullopt, 0xE470, "#ff42af8b"),
        label("shelf", "Shelf", QString("kitchen"), 0xE2C8, "#ffcd4266"),
    };
    std::shared_ptr<FakeLabelsRepository> repository = std::make_shared<FakeLabelsRepository>();
};

// The action is a text button on the dropdown's label, and a null pointer means that it is not
// offered.
bool hasUnselect(tovrik_ui::CLabeledDropdown *dropdown)
{
    return dropdown->label()->textAction() != nullptr;
}

TEST_F(PickersTest, LabelSelectShowsChosenLabelsInTreeOrder)
{
    int cleared = 0;
    // The ids are out of order on purpose: "shelf" comes before its ancestor "house", and "gone"
    // matches no label in the register.
    auto *select = mount(new LabeledLabelSelect({.selectedIds = {"shelf", "gone", "house"},
                                                 .onTap = [] {},
                                                 .labelType = LabelType::location,
                                                 .plural = false,
                                                 .placeholder = QStringLiteral("Nothing chosen"),
                                                 .onClear = [&] { ++cleared; }}),
                         420);
    // Loading: the bare dropdown, no chips, no action.
    EXPECT_TRUE(select->isLoading());
    // The label type and the plural flag choose this title: a single location gives "Location",
    // while tags with plural set give "Labels" in the next test.
    EXPECT_EQ(select->dropdown()->label()->text(), "Location");
    EXPECT_FALSE(hasUnselect(select->dropdown()));

    // The first emission ends the loading state. The select was mounted before it, so this also
    // covers labels that arrive late.
    repository->labels.add(register_);
    settle();
    EXPECT_FALSE(select->isLoading());
    // Tree order, not the ids' order; an id without a label shows nothing.
    EXPECT_EQ(select->chipTitles(), (QStringList{"House", "Shelf"}));
    ASSERT_TRUE(hasUnselect(select->dropdown()));
    select->dropdown()->label()->textAction()->tap();
    EXPECT_EQ(cleared, 1);

    // A renamed label arrives: same selection, rebuilt in place without the transition.
    QList<Label> renamed = register_;
    // The assignment above made a copy, so the change leaves register_ as it was for later use.
    renamed[0].name = "Home";
    repository->labels.add(renamed);
    settle();
    EXPECT_FALSE(select->switcher()->isSwitching());
    EXPECT_EQ(select->chipTitles(), (QStringList{"Home", "Shelf"}));
}

TEST_F(PickersTest, LabelSelectSwitchesOnlyWhenTheSelectionChanges)
{
    // Here the labels are emitted before the select is mounted, the reverse of the previous test.
    repository->labels.add(register_);
    auto *select = mount(new LabeledLabelSelect({.selectedIds = {},
                                                 .onTap = [] {},
                                                 .labelType = LabelType::tag,
                                                 .plural = true,
                                                 .placeholder = QStringLiteral("Choose"),
                                                 .onClear = [] {}}),
                         420);
    EXPECT_EQ(select->dropdown()->label()->text(), "Labels");
    // No selection: no "Unselect", even with an on-clear action.
    EXPECT_TRUE(select->chipTitles().isEmpty());
    EXPECT_FALSE(hasUnselect(select->dropdown()));

    // Going from no ids to one changes the selection, so the transition starts within this call;
    // advancing 250 ms is enough to finish it.
    select->setSelectedIds({"house"});
    EXPECT_TRUE(select->switcher()->isSwitching());
    advance(250);
    EXPECT_FALSE(select->switcher()->isSwitching());
    // The ids are given child first, yet the chips read House, Kitchen, since the tree decides
    // their order.
    select->setSelectedIds({"kitchen", "house"});
    EXPECT_TRUE(select->switcher()->isSwitching());
    advance(250);
    EXPECT_EQ(select->chipTitles(), (QStringList{"House", "Kitchen"}));
    // The same ids as before are no change, so no transition may start.
    select->setSelectedIds({"kitchen", "house"});
    EXPECT_FALSE(select->switcher()->isSwitching());
}

// The select follows the labels through its binding: from its first show, while hidden, and no
// more once it is gone; outside any provider scope it keeps the bare dropdown.
TEST_F(PickersTest, LabelSelectFollowsTheLabelsFromItsFirstShowUntilItGoes)
{
    // The fields left out keep their defaults; this test needs just an id to show and a tap
    // handler.
    auto *select = mount(new LabeledLabelSelect({.selectedIds = {"house"}, .onTap = [] {}}), 420);
    repository->labels.add(register_);
    settle();
    EXPECT_EQ(select->chipTitles(), QStringList{"House"});

    select->hide();
    QList<Label> renamed = register_;
    renamed[0].name = "Home";
    // This list arrives while the select is hidden. The chip must read "Home" after the next show,
    // which fails if hiding drops the update.
    repository->labels.add(renamed);
    settle();
    select->show();
    settle();
    EXPECT_EQ(select->chipTitles(), QStringList{"Home"});
    // Showing the select a second time must reuse its binding. A second direct child named
    // "binding" would mean that each show adds another listener.
    EXPECT_EQ(select->findChildren<tovrik_ui::ConsumerView *>(QStringLiteral("binding"), Qt::FindDirectChildrenOnly).size(), 1);

    // The emission after the deletion has no expectation of its own: the test passes this point if
    // the stream no longer reaches the destroyed widget.
    delete select;
    renamed[0].name = "Hut";
    repository->labels.add(renamed);
    settle();

    // This select is never mounted, so it has no provider scope around it and stays in the loading
    // state although the repository has already emitted labels.
    LabeledLabelSelect alone({.selectedIds = {"house"}, .onTap = [] {}});
    alone.show();
    settle();
    EXPECT_TRUE(alone.isLoading());
    EXPECT_TRUE(alone.chipTitles().isEmpty());
}

// An error in the stream counts as still loading. The select has both a selected id and a clear
// action, so the missing "Unselect" comes from the missing labels and not from an empty selection.
TEST_F(PickersTest, LabelSelectKeepsTheBareDropdownWhenTheStreamFails)
{
    auto *select = mount(new LabeledLabelSelect({.selectedIds = {"house"}, .onTap = [] {}, .onClear = [] {}}), 420);
    repository->labels.addError(std::make_exception_ptr(std::runtime_error("disk gone")));
    settle();
    EXPECT_TRUE(select->isLoading());
    EXPECT_TRUE(select->chipTitles().isEmpty());
    EXPECT_FALSE(hasUnselect(select->dropdown()));
}

TEST_F(PickersTest, IconSelectMatchesCodePointsAcrossStyles)
{
    QList<IconData> chosen;
    // The category lists its icons in the regular style while the selection below is bold. Code
    // point 0xE102 appears in both, so the cell at index 1 must be highlighted despite the
    // different style.
    const SelectionIconCategory category{QStringLiteral("Places"),
                                         {{0xE2C2, CIconStyle::regular}, {0xE102, CIconStyle::regular}, {0xE470, CIconStyle::regular}}};
    auto *select = mount(new LabeledIconSelect({.category = category,
                                                .selectedIcon = {0xE102, CIconStyle::bold},
                                                .onSelect = [&](const IconData &icon) { chosen.append(icon); }}),
                         420);
    const auto &s = tovrik_ui::lightColorScheme();
    ASSERT_EQ(select->cells().size(), 3);
    EXPECT_EQ(select->cells()[1]->fill(), s.primary);
    EXPECT_EQ(select->cells()[1]->iconColor(), QColor(Qt::white));
    EXPECT_EQ(select->cells()[0]->fill(), s.surfaceElevated);
    EXPECT_EQ(select->cells()[0]->iconColor(), s.textTertiary);

    // A tap reports the icon; the highlight moves only when the caller passes it back.
    select->cells()[2]->tap();
    // The reported icon is the category's own entry, regular style included, and not a copy with
    // the style of the current selection.
    EXPECT_EQ(chosen, (QList<IconData>{{0xE470, CIconStyle::regular}}));
    EXPECT_EQ(select->cells()[2]->fill(), s.surfaceElevated);
    // Passing the reported icon back moves the highlight from cell 1 to cell 2, and the old cell
    // has to return to the plain fill.
    select->setSelectedIcon(chosen.first());
    EXPECT_EQ(select->cells()[2]->fill(), s.primary);
    EXPECT_EQ(select->cells()[1]->fill(), s.surfaceElevated);
}

// Cells follow the order of the accent colours, so an index into the palette is also an index into
// the cells.
TEST_F(PickersTest, ColorSelectMarksTheSameHexOnly)
{
    const auto &s = tovrik_ui::lightColorScheme();
    const QList<QColor> palette = s.accentColors();
    QList<QColor> chosen;
    auto *select = mount(new LabeledColorSelect(palette[2], [&](const QColor &c) { chosen.append(c); }), 620);
    ASSERT_EQ(select->cells().size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(select->cells()[i]->fill(), palette[i]);
        // Every cell has a mark, and the alpha of its colour decides whether it is seen: 255 at
        // index 2, the selected colour, and 0 at the other nine.
        EXPECT_EQ(select->cells()[i]->iconColor().alpha(), i == 2 ? 255 : 0) << i;
    }
    select->cells()[4]->tap();
    EXPECT_EQ(chosen, QList<QColor>{palette[4]});

    // Only the alpha differs: no mark anywhere.
    QColor faded = palette[2];
    faded.setAlpha(200);
    select->setSelectedColor(faded);
    for (auto *cell : select->cells())
        EXPECT_EQ(cell->iconColor().alpha(), 0);
}

// Produces two pictures and has no expectations of its own; the states chosen are a filled label
// select, an empty one, a horizontal icon select and a colour select.
TEST_F(PickersTest, Screenshot)
{
    repository->labels.add(register_);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(32);
    // The secondary text is localised and so follows the later change of language, whereas the
    // placeholder is a fixed string.
    layout->addWidget(new LabeledLabelSelect({.selectedIds = {"shelf", "house", "attic"},
                                              .onTap = [] {},
                                              .labelType = LabelType::tag,
                                              .plural = true,
                                              .placeholder = QStringLiteral("Choose labels"),
                                              .onClear = [] {},
                                              .secondaryText = localised(&Translations::optional)}));
    layout->addWidget(new LabeledLabelSelect({.selectedIds = {},
                                              .onTap = [] {},
                                              .labelType = LabelType::location,
                                              .placeholder = localised([](const Translations &t) { return t.chooseLocation(); }),
                                              .onClear = [] {}}));
    layout->addWidget(new LabeledIconSelect({.category = iconsData()[2], .selectedIcon = {0xE470, CIconStyle::regular}, .horizontal = true}));
    layout->addWidget(new LabeledColorSelect(tovrik_ui::lightColorScheme().accentColors()[0], {}));
    // The stretch takes the spare height, so the pickers are not pulled apart to fill the window.
    layout->addStretch(1);
    mount(page, 640, 560);
    // Lets running transitions end, so the picture shows a resting state.
    advance(600);
    shoot("label_pickers");
    // The texts change under the mounted page, so the second picture also shows that the pickers
    // take up a new language without being rebuilt by the test.
    setTexts(table(AppLocale::cs));
    settle();
    shoot("label_pickers_cs");
}

} // namespace
