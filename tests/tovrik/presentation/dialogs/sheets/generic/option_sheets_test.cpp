// The generic option page, the role, member, language and theme sheets.

#include "generic_sheet_fixture.h"
#include "support/event_loop.h"

#include "tovrik/presentation/dialogs/sheets/actions/option_sheet_actions.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/generic/generic_option_selection_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/theme_selection_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/settings/theme_option_tile.h"
#include "tovrik/presentation/stored_settings.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"

#include "foundation/providers/state_provider.h"

using namespace tovrik;
using tovrik_ui::CSelectableSurface;
using tovrik_ui::COptionTile;

namespace {

// Expects each choice to contain an option tile, since the result of findChild is used directly.
QString titleOf(QWidget *choice) { return choice->findChild<COptionTile *>()->title(); }
QStringList titlesIn(QWidget *list)
{
    QStringList titles;
    // Only direct children are taken, so a selectable surface nested inside a choice would not add
    // a second title. The titles come in child order, which lets tests compare order as well as
    // content.
    for (auto *choice : list->findChildren<CSelectableSurface *>(Qt::FindDirectChildrenOnly))
        titles << titleOf(choice);
    return titles;
}

class OptionSheetsTest : public GenericSheetTest {};

// Walks one sheet through its three states: opened with the current role, changed to another role,
// and confirmed. The callback list stays empty until the last step, which proves that tapping a
// role only moves the mark.
TEST_F(OptionSheetsTest, RoleSheetOffersAdminAndMemberAndConfirmsOnlyAChange)
{
    QWidget *view = screen();
    QList<MemberRole> chosen;
    QFuture<void> shown = SelectRoleSheetAction(view, [&](MemberRole role) { chosen << role; }, MemberRole::member).show();
    advance(openMs);
    EXPECT_EQ(titlesIn(find<QWidget>("roleChoices")), QStringList({"Administrator", "Member"}));
    EXPECT_TRUE(find<CSelectableSurface>("member")->isSelected());
    SheetConfirmButton *confirm = find<SheetConfirmButton>();
    // While the mark is still on the role passed in, the button carries that role's name and is
    // disabled; after a real change it reads "Confirm" and is enabled.
    EXPECT_EQ(confirm->button()->labelText(), "Member");
    EXPECT_FALSE(confirm->isEnabledFlag());
    // The click on the disabled button must have no effect, so the list is checked after settling
    // rather than trusting the flag alone.
    click(confirm->button());
    settle();
    EXPECT_TRUE(chosen.isEmpty());

    click(find<CSelectableSurface>("admin"));
    settle();
    EXPECT_TRUE(find<CSelectableSurface>("admin")->isSelected());
    EXPECT_FALSE(find<CSelectableSurface>("member")->isSelected());
    // Looked up again instead of reusing the earlier pointer, so the test does not rely on the
    // button surviving the rebuild that a tap may cause.
    confirm = find<SheetConfirmButton>();
    EXPECT_EQ(confirm->button()->labelText(), "Confirm");
    EXPECT_TRUE(confirm->isEnabledFlag());
    shoot("role-sheet");
    // The texts change while the sheet is open, and the label has to follow without the sheet
    // being reopened.
    setTexts(table(AppLocale::cs));
    EXPECT_EQ(find<SheetConfirmButton>()->button()->labelText(), "Potvrdit");
    shoot("role-sheet-cs");

    click(find<SheetConfirmButton>()->button());
    advance(closeMs);
    // Comparing the whole list also catches a callback that fires twice: one confirm gives exactly
    // one entry, admin.
    EXPECT_EQ(chosen, QList<MemberRole>{MemberRole::admin});
    EXPECT_TRUE(shown.isFinished());
    // The full list of info lines is compared, so an extra info message logged during opening or
    // closing fails here too.
    EXPECT_EQ(infoLines(), (QStringList{"Opening role selection sheet", "Closed role selection sheet"}));
}

// Opens the sheet twice, first with no members and then with two, because the empty sheet replaces
// the list and its description with a message. The second sheet also shows that picking a member
// needs no confirm button.
TEST_F(OptionSheetsTest, MemberSheetListsTheMembersOrSaysThereAreNone)
{
    QWidget *view = screen();
    SelectMemberSheetAction(view, {}, {}, QStringLiteral("Transfer ownership"), QStringLiteral("Pick the new owner")).show();
    advance(openMs);
    // Asserted, not just expected, because the next line dereferences the same lookup.
    ASSERT_NE(find<tovrik_ui::TextSpanView>("noMembers"), nullptr);
    EXPECT_EQ(find<tovrik_ui::TextSpanView>("noMembers")->plainText(), "No members yet");
    EXPECT_EQ(find<QWidget>("memberChoices"), nullptr);
    EXPECT_EQ(find<QWidget>("membersDescription"), nullptr);
    // The empty sheet is dismissed and its closing time played out before the next one opens, so
    // that later lookups can only land in the second sheet.
    sheet()->dismiss();
    advance(closeMs);

    const auto member = [](const char *id, MemberRole role, std::optional<QString> name, const char *email) {
        MemberUser m;
        m.id = QString::fromLatin1(id);
        m.role = role;
        m.name = std::move(name);
        m.email = QString::fromLatin1(email);
        return m;
    };
    const MemberUser named = member("m1", MemberRole::admin, QStringLiteral("Jana Nováková"), "jana@example.com");
    // Has no name, so its tile falls back to the e-mail address, while the named member above
    // shows the name and not the address.
    const MemberUser unnamed = member("m2", MemberRole::member, std::nullopt, "petr@example.com");
    QList<MemberUser> picked;
    SelectMemberSheetAction(view, {named, unnamed}, [&](const MemberUser &m) { picked << m; }, QStringLiteral("Transfer ownership"),
                            QStringLiteral("Pick the new owner"))
        .show();
    advance(openMs);
    EXPECT_EQ(titlesIn(find<QWidget>("memberChoices")), QStringList({"Jana Nováková", "petr@example.com"}));
    // No member starts out marked, unlike the role sheet, which marks the role it is given.
    EXPECT_FALSE(find<CSelectableSurface>("m1")->isSelected());
    // The tap alone reports the member and closes the sheet. After closeMs the callback has run
    // once, with the complete record, and sheet() finds nothing.
    click(find<CSelectableSurface>("m2"));
    advance(closeMs);
    EXPECT_EQ(picked, QList<MemberUser>{unnamed});
    EXPECT_EQ(sheet(), nullptr);
}

enum class Size { small, large };
// Starts at large, which is why the second option is the marked one when the page opens. The
// definition is shared, but the value lives in the container that the page reads and the tap
// writes.
const foundation::StateProvider<Size> pickedSizeProvider("pickedSizeProvider", [](foundation::Ref &) { return Size::large; });

// Drives the generic page with a local enum and a provider of its own, which shows that the page
// needs nothing beyond its config. The tap goes through onOptionTapped into the provider, the
// watch in selectedValue brings the new value back as the mark, and only the confirm button
// reaches onConfirm.
TEST_F(OptionSheetsTest, GenericPageMarksTheWatchedOptionAndConfirmsIt)
{
    QWidget *view = screen();
    QList<Size> confirmed;
    OptionSelectionConfig<Size> config;
    config.title = QStringLiteral("Label size");
    config.options = {Size::small, Size::large};
    config.optionTitle = [](Size s) { return tovrik_ui::UiText(s == Size::small ? "Small" : "Large"); };
    config.optionSubtitle = [](Size) { return tovrik_ui::UiText(QStringLiteral("plain")); };
    // Gives a styled subtitle to large only. Small returns nullopt and so falls back to the plain
    // subtitle, which lets one page cover both paths.
    config.optionRichSubtitle = [](Size s) -> std::optional<tovrik_ui::TextSpanBuilder> {
        if (s == Size::small)
            return std::nullopt;
        return [](const tovrik_ui::CustomColorScheme &) { return tovrik_ui::TextSpan{QStringLiteral("styled"), std::nullopt, {}}; };
    };
    config.optionIcon = [](Size) { return tovrik_ui::IconData{0xE182}; };
    // Has to watch and not merely read: the page learns of a tap only through this provider, so
    // without the watch the mark would stay on the old option.
    config.selectedValue = [](tovrik_ui::ViewRef &ref) { return ref.watch(pickedSizeProvider); };
    config.onOptionTapped = [](foundation::ProviderContainer &c, Size s) { c.notifier(pickedSizeProvider).setState(s); };
    config.onConfirm = [&](Size s, QWidget *, foundation::ProviderContainer &) { confirmed << s; };
    config.contextItemName = QStringLiteral("Drill");
    config.subtitlePrefix = QStringLiteral("Size for");
    NoteSheetAction(view, {}).show();  // a sheet to push the page onto
    advance(openMs);
    sheet()->pushPage(GenericOptionSelectionPage<Size>(tovrik_ui::AppTheme::of(view), true, [] {}, config).build(container()));
    advance(openMs);
    EXPECT_EQ(sheet()->currentPage().navBarHeight, 144);
    // Choices are named by their index in config.options, so option0 is small and option1 is
    // large.
    auto *small = find<CSelectableSurface>("option0");
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->isSelected());
    EXPECT_TRUE(find<CSelectableSurface>("option1")->isSelected());
    EXPECT_EQ(small->findChild<COptionTile *>()->subtitleBlock().plainText(), "plain");
    // When a styled subtitle exists it takes the place of the plain one, so the plain block of the
    // same tile has to be empty, as the next check confirms.
    EXPECT_EQ(find<CSelectableSurface>("option1")->findChild<COptionTile *>()->subtitleSpanBlock().plainText(), "styled");
    EXPECT_TRUE(find<CSelectableSurface>("option1")->findChild<COptionTile *>()->subtitleBlock().plainText().isEmpty());
    EXPECT_NE(sheet()->currentPageView()->findChild<tovrik_ui::TextSpanView *>(), nullptr);

    click(small);
    settle();
    EXPECT_TRUE(find<CSelectableSurface>("option0")->isSelected());
    // The mark has already moved to small here, yet nothing is confirmed: choosing and confirming
    // are separate steps.
    EXPECT_TRUE(confirmed.isEmpty());
    click(find<SheetConfirmButton>()->button());
    // Checked without settling or advancing, so onConfirm has to run within the click itself.
    EXPECT_EQ(confirmed, QList<Size>{Size::small});
}

// The settings stored in a temporary box, with their logger.
struct WithStoredSettings {
    testsupport::StoredSettings stored;
};

class SettingsSheetsTest : public WithStoredSettings, public GenericSheetTest {
protected:
    // The stored settings have to be the first base class: bases are built in order of
    // declaration, and the overrides and logger passed here come from that member. The same order
    // keeps the settings alive until the fixture is destroyed.
    SettingsSheetsTest() : GenericSheetTest(stored.overrides(), stored.logger) {}
    // The pick is stored off the UI thread in real time before the sheet closes on the fake clock.
    bool settles(const QFuture<void> &shown)
    {
        // Each poll moves the fake clock by 50 ms between rounds of real event processing, so both
        // the background store and the closing animation can progress. Advancing by closeMs once
        // would not do, since the close begins only after the store is done.
        return testsupport::processEventsUntil([&] {
            advance(50);
            return shown.isFinished();
        }, 10000);
    }
};

TEST_F(SettingsSheetsTest, LanguageSheetMarksTheSystemEntryAndStoresThePick)
{
    QWidget *view = screen();
    QFuture<void> shown = LanguageSelectionSheetAction(view).show();
    advance(openMs);
    QWidget *choices = find<QWidget>("languageChoices");
    // The first entry is left out of the exact comparison because its title ends in a part in
    // brackets that depends on the system; the next line checks just its fixed beginning.
    EXPECT_EQ(titlesIn(choices).mid(1), QStringList({"English", "Czech"}));
    EXPECT_TRUE(titlesIn(choices).first().startsWith("System Default ("));
    // With no locale stored, the system entry is the marked one.
    EXPECT_TRUE(find<CSelectableSurface>("system")->isSelected());

    click(find<CSelectableSurface>("cs"));
    settle();
    EXPECT_TRUE(find<CSelectableSurface>("cs")->isSelected());
    EXPECT_FALSE(find<CSelectableSurface>("system")->isSelected());
    EXPECT_EQ(stored.current().locale, std::nullopt);  // only confirming stores
    shoot("language-sheet");
    click(find<SheetConfirmButton>()->button());
    // The Czech texts load, the choice is stored, then the sheet closes.
    EXPECT_TRUE(settles(shown));
    EXPECT_EQ(stored.current().locale, QStringLiteral("cs"));
}

// In contrast to the language sheet there is no confirm step: the tap on a tile stores the theme
// and closes the sheet.
TEST_F(SettingsSheetsTest, ThemeSheetClosesOnATapAndStoresTheTheme)
{
    QWidget *view = screen();
    QFuture<void> shown = ThemeSelectionSheetAction(view).show();
    advance(openMs);
    EXPECT_TRUE(find<ThemeOptionTile>("system")->isSelected());
    EXPECT_EQ(sheet()->currentPage().navBarHeight, ThemeSelectionSheetPage::navBarHeight);
    click(find<ThemeOptionTile>("dark")->tile());
    EXPECT_TRUE(settles(shown));
    EXPECT_EQ(stored.current().themeMode, AppThemeMode::dark);
    // The logger is the one belonging to the stored settings, so other info lines may come before
    // or between these. Only the last line is compared, counted from the opening message.
    EXPECT_EQ(infoLines().mid(infoLines().indexOf("Opening theme selection sheet")).last(), "Closed theme selection sheet");
}

} // namespace
