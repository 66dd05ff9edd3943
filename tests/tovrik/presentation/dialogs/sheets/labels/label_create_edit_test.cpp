/*
 * Checks the default look of a label draft, then the sheet that creates, edits and deletes a
 * label. The sheet works on a shared draft held by labelDraftProvider: tests fill it by typing,
 * through the parent choice or directly through the provider. The draft reaches the database only
 * on confirm, so the tests compare what the page shows with what is stored. Writes finish some
 * time after the tap, which is why stored values are mostly awaited and not read at once.
 */
#include "label_sheet_fixture.h"
#include "tovrik/presentation/app_texts.h"

#include "tovrik/presentation/dialogs/sheets/actions/edit_label_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"
#include "tovrik/presentation/components/pickers/labeled_icon_select.h"
#include "tovrik/presentation/components/pickers/themed_colored_icon_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_conform_button_row.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/extensions/label_draft_ui_extensions.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik/presentation/providers/label_draft_providers.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

#include <QLineEdit>

using namespace tovrik;

#include "tovrik_ui/components/buttons/c_button.h"

#include <QPointer>

namespace {

// Needs no sheet and no database. Each label type, and a draft without a type, is checked against
// its default icon under both schemes.
TEST(LabelDraftLook, DefaultsAndColourTexts)
{
    const struct {
        std::optional<LabelType> type;
        int icon;
    } kinds[] = {{LabelType::location, 0xE2C2}, {LabelType::type, 0xE5D4}, {LabelType::tag, 0xE478}, {std::nullopt, 0xE74A}};
    // The stored default is the same whichever theme is shown.
    for (const tovrik_ui::CustomColorScheme *scheme : {&tovrik_ui::lightColorScheme(), &tovrik_ui::darkColorScheme()}) {
        for (const auto &kind : kinds) {
            // Only the missing icon and colour are filled in; the equality check further down
            // shows that values already set are left alone.
            const LabelDraft filled = LabelUIExtensions::prependDefaultValuesOnNull(LabelDraft{.type = kind.type, .name = QStringLiteral("A")}, *scheme);
            EXPECT_EQ(filled.iconCode, kind.icon);
            EXPECT_EQ(filled.iconBackgroundColor, QStringLiteral("#ffe49329"));
            // The icon shown for an unfilled draft has to match the one that would be filled in,
            // or the picture would change on saving.
            EXPECT_EQ(int(LabelUIExtensions::icon(LabelDraft{.type = kind.type}).codePoint), kind.icon);
        }
    }
    // Chosen values stay; colours keep all eight digits.
    const LabelDraft chosen{.type = LabelType::tag, .iconCode = 0xE10E, .iconBackgroundColor = QStringLiteral("#ff42af8b")};
    EXPECT_EQ(LabelUIExtensions::prependDefaultValuesOnNull(chosen, tovrik_ui::darkColorScheme()), chosen);
    // The text is alpha, red, green and blue in that order: 0x0A0B0C0D gives 0a, 0b, 0c and 0d.
    // The low values prove that leading zeros are kept.
    EXPECT_EQ(LabelUIExtensions::colorText(QColor::fromRgba(0x0A0B0C0D)), QStringLiteral("#0a0b0c0d"));
    EXPECT_EQ(LabelUIExtensions::colorText(QColor::fromRgba(0xFF42AF8B)), QStringLiteral("#ff42af8b"));
    // A missing colour and an unreadable one are kept apart: the first gives no colour, the second
    // falls back to an opaque grey.
    EXPECT_EQ(LabelUIExtensions::color(LabelDraft{}), std::nullopt);
    EXPECT_EQ(LabelUIExtensions::color(LabelDraft{.iconBackgroundColor = QStringLiteral("#zz")}), QColor::fromRgba(0xFF9E9E9E));
}

// Adds helpers that open the edit sheet, press its confirm button and read a label back from the
// database.
class LabelCreateEditTest : public LabelSheetTest {
protected:
    // A column holding NULL turns into an empty text or 0 here, so an empty parent means the label
    // is at the top level.
    struct Stored {
        QString name, color, parent;
        int icon = 0;
    };
    // Matches on the trimmed name but returns the name as stored, so "Pantry" also finds a label
    // saved with spaces around it. With several matches only the first is returned, so this cannot
    // prove that a label is unique.
    std::optional<Stored> stored(const QString &name)
    {
        const auto rows = testsupport::await(reg.database->getAll(
            QStringLiteral("SELECT name, iconCode, iconBackgroundColor, parentId FROM labels WHERE trim(name) = ?"), {name}));
        if (rows.isEmpty())
            return std::nullopt;
        return Stored{rows.first()["name"].toString(), rows.first()["iconBackgroundColor"].toString(), rows.first()["parentId"].toString(),
                      rows.first()["iconCode"].toInt()};
    }
    // Pages further down may have a button row of their own; the last one found is taken as that
    // of the page on top. The sheet must contain at least one.
    SheetCancelConformButtonRow *actions() { return sheet()->findChildren<SheetCancelConformButtonRow *>().last(); }
    // Taps and gives the page a moment, without waiting for a write to finish; callers wait for
    // the stored value or the message they expect.
    void confirm()
    {
        tap(actions()->confirmButton()->button());
        advance(300);
    }
    tovrik_ui::CTextInput *nameInput() { return inTopPage<tovrik_ui::CTextInput>("labelName"); }
    // Counts the sheets first, so the wait also works when one is already open: from 1 it waits
    // for 2. It ends as well when the action finishes without opening anything, as for an unknown
    // label. The returned future finishes once the sheet has closed.
    QFuture<void> edit(QWidget *view, const QString &id)
    {
        const qsizetype before = sheets().size();
        QFuture<void> shown = EditLabelSheetAction(view, id, LabelType::location).show();
        waitFor([&] { return sheets().size() > before || shown.isFinished(); });
        advance(700);
        return shown;
    }
};

TEST_F(LabelCreateEditTest, CreatingFromASingleSelectionChecksTheNameAndSelectsTheNewLabel)
{
    QWidget *view = screen();
    QFuture<std::optional<QStringList>> shown = SelectLabelsSheetAction(view, LabelType::location, {"garage"}, false).show();
    advance(700);
    container().notifier(labelDraftProvider).updateName(QStringLiteral("left over")); // an earlier draft
    inTopPage<tovrik_ui::CContextMenu>("labelsSelectionMenu")->items().last().onTap();
    advance(700);
    ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
    // The draft left over from before must not leak into a new label, so the name starts empty.
    EXPECT_EQ(nameInput()->text(), QString());
    // Opened to name the new location: typing goes straight into the name.
    EXPECT_TRUE(nameInput()->lineEdit()->hasFocus());
    EXPECT_FALSE(actions()->confirmButton()->isEnabledFlag());

    // A blank name: the message shows under the field and nothing is written.
    QTest::keyClicks(nameInput()->lineEdit(), "   ");
    confirm();
    EXPECT_EQ(nameInput()->errorLine()->text(), "Location name is required");
    EXPECT_EQ(topPageId(), "label_create_edit_sheet_page");

    // The name is kept as typed; the icon and colour fall back to the defaults.
    QTest::keyClicks(nameInput()->lineEdit(), "Pantry ");
    advance(100);
    EXPECT_TRUE(actions()->confirmButton()->isEnabledFlag());
    // A double tap writes one label: the button ignores taps while its write runs.
    const QPointer<tovrik_ui::CButton> create(actions()->confirmButton()->button());
    QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    // The first click may already have removed the page. The QPointer is then null and the second
    // click is left out, not sent to a deleted widget.
    if (create)
        QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    advance(300);
    ASSERT_TRUE(waitFor([&] { return stored("Pantry").has_value(); })) << logLines().join('\n').toStdString();
    advance(300);
    // Counted directly, because stored() would hide a second row.
    EXPECT_EQ(testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM labels WHERE trim(name) = 'Pantry'"))).size(), 1);
    // The three spaces typed for the blank name are still in the field, so "Pantry " is added
    // after them.
    EXPECT_EQ(stored("Pantry")->name, "   Pantry ");
    EXPECT_EQ(stored("Pantry")->icon, 0xE2C2);
    EXPECT_EQ(stored("Pantry")->color, "#ffe49329");
    EXPECT_EQ(stored("Pantry")->parent, QString());
    ASSERT_TRUE(waitFor([&] { return topPageId() == "labels_selection_sheet_page"; }));
    advance(700);
    EXPECT_EQ(audio->played, QStringList{"audio/congrats.wav"});

    // Exactly the new label is chosen.
    const QStringList chosen = container().read(selectionSheetStateProvider(QStringLiteral("label_selection_sheet"))).values();
    ASSERT_EQ(chosen.size(), 1);
    // The id is made on creation and not known here. It is enough that one id is left and that it
    // is not the one the selection started with.
    EXPECT_NE(chosen.first(), "garage");
    EXPECT_TRUE(rowTitles().contains("   Pantry "));
}

TEST_F(LabelCreateEditTest, EditingShowsTheLabelAndRefusesAParentBelowItself)
{
    QWidget *view = screen();
    edit(view, "kitchen");
    ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
    EXPECT_EQ(nameInput()->text(), "Kitchen");
    // Its icon is not one of the quick icons: it comes first, marked.
    auto *icons = inTopPage<LabeledIconSelect>("labelIcons");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(int(icons->selectedIcon().codePoint), 0xE2B0);
    EXPECT_EQ(icons->cells().size(), 21);

    // The parent choice offers neither the label nor anything below it.
    tap(inTopPage<tovrik_ui::CIconTile>("parentRow"));
    advance(700);
    ASSERT_EQ(topPageId(), "labels_selection_sheet_page");
    // Kitchen and Shelf are left out, Shelf because it lies below Kitchen. House, the present
    // parent, is still on offer.
    EXPECT_EQ(rowTitles(), (QStringList{"No Superior Location", "House", "Attic", "Lost", "garage"}));
    tapRow("garage");
    tap(sheet()->findChildren<SheetConfirmButton *>().last()->button());
    advance(700);
    ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
    // The choice changes only the draft; the stored parent is still "house" in the checks below.
    EXPECT_EQ(container().read(labelDraftProvider).parentId, QString("garage"));

    // A parent that would make a loop is refused with its own message, and nothing is written.
    const struct {
        QString parent, message;
    } loops[] = {{"kitchen", "Invalid Parent Selection"}, {"shelf", "Circular Reference Detected"}};
    for (const auto &loop : loops) {
        // The parent choice never offers these two, so they are set through the provider to reach
        // the check made on saving. "kitchen" is the label itself; "shelf" lies below it and would
        // close a loop.
        container().notifier(labelDraftProvider).updateParentId(loop.parent);
        confirm();
        ASSERT_TRUE(waitFor([&] { return flashBars().contains(loop.message); })) << loop.message.toStdString();
        // "house" is the parent the label had when the sheet opened, so a refused save has changed
        // nothing.
        EXPECT_EQ(parentOf("kitchen"), "house");
    }

    // The chosen parent is saved; the page alone in its sheet stays open.
    container().notifier(labelDraftProvider).updateParentId(QStringLiteral("garage"));
    confirm();
    ASSERT_TRUE(waitFor([&] { return parentOf("kitchen") == "garage"; }));
    advance(300);
    EXPECT_EQ(topPageId(), "label_create_edit_sheet_page");
    EXPECT_TRUE(waitFor([&] { return logged("Updated label kitchen from direct edit"); }));
}

// The parent chosen in the open sheet is deleted (on another device): the draft lets go of it, the
// row shows no parent, and saving stores none.
TEST_F(LabelCreateEditTest, AParentDeletedUnderTheOpenSheetIsNotSaved)
{
    QWidget *view = screen();
    edit(view, "kitchen");
    ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
    // Finds the row anew on each call, so a row rebuilt after the deletion is not read through an
    // old pointer.
    const auto parentRow = [this] { return inTopPage<tovrik_ui::CIconTile>("parentRow"); };
    container().notifier(labelDraftProvider).updateParentId(QStringLiteral("garage"));
    advance(300);
    ASSERT_NE(parentRow(), nullptr);
    ASSERT_EQ(parentRow()->title(), "garage");

    // Goes past the sheet straight to the database, so the draft can learn of it only by following
    // the labels.
    reg.sql("DELETE FROM labels WHERE id = 'garage'");
    ASSERT_TRUE(waitFor([&] { return !container().read(labelDraftProvider).parentId; }));
    advance(300);
    EXPECT_EQ(parentRow()->title(), "No Superior Location");
    confirm();
    // The label was stored under "house" until now. An empty parent shows that saving writes the
    // cleared draft and does not fall back to the old value.
    ASSERT_TRUE(waitFor([&] { return parentOf("kitchen").isEmpty(); }));
}

TEST_F(LabelCreateEditTest, DeletingClosesOnlyItsOwnSheetOnce)
{
    QWidget *view = screen();
    SelectLabelsSheetAction(view, LabelType::location, {}, true).show();
    advance(700);
    // Kept to check at the end that this very sheet is the one left open.
    tovrik_ui::PagedModalSheet *below = sheet();
    // Opened from a page of the first sheet, so the edit sheet stacks on top of it.
    QFuture<void> shown = edit(below->currentPageView(), "attic");
    ASSERT_EQ(sheets().size(), 2);

    tap(inTopPage<QWidget>("deleteLabel"));
    advance(600);
    // The confirmation is looked up from the window, since it is a dialog of its own and not part
    // of either sheet.
    QWidget *confirmDelete = host().window()->findChild<QWidget *>("delete");
    ASSERT_NE(confirmDelete, nullptr);
    QTest::mouseClick(confirmDelete, Qt::LeftButton, {}, confirmDelete->rect().center());
    // The sound plays once the label is gone; the sheet waits 100 ms more.
    ASSERT_TRUE(waitFor([&] { return !audio->played.isEmpty(); }));
    // parentOf answers "deleted" for a label that no longer exists, which differs from the empty
    // text for a label without a parent.
    EXPECT_EQ(parentOf("attic"), "deleted");
    EXPECT_EQ(audio->played, QStringList{"audio/confirm.wav"});
    // Both sheets are still open when the sound starts; only after the further wait has the upper
    // one closed.
    EXPECT_EQ(sheets().size(), 2);
    advance(700);
    ASSERT_TRUE(shown.isFinished());
    EXPECT_EQ(sheets(), QList<tovrik_ui::PagedModalSheet *>{below});
    EXPECT_TRUE(logged("Closed edit label sheet for label attic"));
}

// The action finishes by itself when the label does not exist, so a caller waiting on the future
// is not left hanging.
TEST_F(LabelCreateEditTest, AnUnknownLabelOpensNothing)
{
    QWidget *view = screen();
    QFuture<void> shown = EditLabelSheetAction(view, QStringLiteral("nope"), LabelType::location).show();
    ASSERT_TRUE(waitFor([&] { return shown.isFinished(); }));
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_TRUE(logged("Label not found: nope"));
}

TEST_F(LabelCreateEditTest, Screenshots)
{
    QWidget *view = screen(420, 900);
    SelectLabelsSheetAction(view, LabelType::tag, {}, true).show();
    advance(700);
    // The last entry of the menu opens the page for a new label, here a tag because the selection
    // is one of tags.
    inTopPage<tovrik_ui::CContextMenu>("labelsSelectionMenu")->items().last().onTap();
    advance(900);
    QTest::keyClicks(nameInput()->lineEdit(), "Fragile");
    container().notifier(labelDraftProvider).updateParentId(QStringLiteral("red"));
    // The labels are there already (the page follows them): the new parent fades in on the clock.
    advance(300);
    ASSERT_TRUE(waitFor([&] { return inTopPage<tovrik_ui::CIconTile>("parentRow") && inTopPage<tovrik_ui::CIconTile>("parentRow")->title() == "Red"; }));
    advance(900);
    shoot(QStringLiteral("label-create"));
    setTexts(texts(AppLocale::cs));
    advance(300);
    shoot(QStringLiteral("label-create-czech"));
}

// "More icons" opens the whole catalogue inside the sheet's usual 16 of padding on both sides, at
// every sheet width.
TEST_F(LabelCreateEditTest, TheIconCatalogueKeepsTheSheetsPadding)
{
    QWidget *view = screen(420, 900);
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        // The host is resized before the sheet opens, so each round lays the sheet out at its own
        // width.
        host().resize(width, 900);
        advance(100);
        edit(view, "kitchen");
        ASSERT_EQ(topPageId(), "label_create_edit_sheet_page");
        auto *header = inTopPage<tovrik_ui::CLabel>("iconHeader");
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->textAction(), nullptr);
        tap(header->textAction());
        advance(700);
        ASSERT_EQ(topPageId(), "icon_selection_sheet_page");
        QWidget *catalogue = inTopPage<QWidget>("iconCatalogue");
        ASSERT_NE(catalogue, nullptr);
        QWidget *panel = sheet()->panel();
        // The catalogue's position is translated into the panel's coordinates, so the margins do
        // not depend on where the sheet sits on the screen.
        const QRect place(catalogue->mapTo(panel, QPoint(0, 0)), catalogue->size());
        EXPECT_EQ(place.left(), 16);
        // QRect::right() is the last column inside the rectangle, hence the extra 1. In a panel
        // 420 wide, a catalogue from 16 with a width of 388 ends at 403, and 420 - 1 - 403 leaves
        // 16.
        EXPECT_EQ(panel->width() - 1 - place.right(), 16);
        if (width == 420)
            shoot(QStringLiteral("icon-selection-sheet"));
        // Closes the edit page and the catalogue together, so the next width starts from a new
        // sheet.
        sheet()->dismiss();
        advance(700);
    }
}

} // namespace
