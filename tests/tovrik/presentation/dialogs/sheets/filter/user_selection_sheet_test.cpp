/*
 * Tests the page on which the items filter picks users, first on its own and then pushed from the
 * filter sheet. The rows come from the user ids found in the change history, while their names
 * come from the organization's members, so either source may be loading, failed or incomplete
 * without the other. An empty selection stands for all users. Tests tap rows, press the choose
 * button and compare the id lists collected in confirmed.
 */
#include "filter_sheet_fixture.h"

#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_items_filter_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tile.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/user_selection_sheet_page.h"
#include "tovrik/presentation/providers/selection_sheet_state.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;
using namespace filtertest;

namespace {

class UserSelectionSheetTest : public FilterSheetTest {
protected:
    // Opens the page on its own, with initial as the selection it starts from.
    void open(const World &world, const QStringList &initial = {})
    {
        QWidget *view = start(world);
        openPage(view, [=, this](std::function<void()> close) {
            // Stores the ids as a list, so the comparisons also cover their order.
            return UserSelectionSheetPage(AppTheme::of(view), close, initial, [this](const SelectedIds &ids) { confirmed.push_back(ids.values()); });
        });
    }
    // Rows are named by user id, plus "allUsers" for the one at the top. The result is nullptr
    // when the user has no row.
    CSelectableSurface *row(const QString &name) { return onTop<CSelectableSurface>(name); }
    void tap(const QString &name)
    {
        QTest::mouseClick(row(name), Qt::LeftButton);
        advance(100);
    }
    // title() and subtitle() need the row to exist; they do not check for nullptr.
    QString title(const QString &name) { return row(name)->findChild<COptionTile *>()->title(); }
    QString subtitle(const QString &name) { return row(name)->findChild<COptionTile *>()->subtitleBlock().plainText(); }
    // An empty string stands for a missing chip, so a test can compare the text without a null
    // check. The chip is missing while nothing is chosen.
    QString countChip()
    {
        auto *chip = onTop<CChip>(QStringLiteral("selectedCount"));
        return chip ? chip->accessibleName() : QString();
    }
    // Presses the button of the top page. A page opened by this fixture stays open afterwards, so
    // a test can choose more than once.
    void choose()
    {
        onTop<CButton>()->tap();
        advance(100);
    }

    std::vector<QStringList> confirmed;
};

TEST_F(UserSelectionSheetTest, AllUsersIsTheEmptySelection)
{
    open(World{.userIds = UserIdsValue::data({"u-ann", "u-bob"})});
    EXPECT_TRUE(row(QStringLiteral("allUsers"))->isSelected());
    EXPECT_EQ(countChip(), QString());
    tap(QStringLiteral("u-bob"));
    EXPECT_TRUE(row(QStringLiteral("u-bob"))->isSelected());
    EXPECT_FALSE(row(QStringLiteral("allUsers"))->isSelected());
    EXPECT_EQ(countChip(), QStringLiteral("1"));
    tap(QStringLiteral("u-ann"));
    choose();
    // Drops both chosen users; the second confirmation is therefore an empty list.
    tap(QStringLiteral("allUsers"));
    EXPECT_TRUE(row(QStringLiteral("allUsers"))->isSelected());
    choose();
    // The ids come back in the order of the taps, u-bob before u-ann, and not in the order of the
    // rows.
    EXPECT_EQ(confirmed, (std::vector<QStringList>{{"u-bob", "u-ann"}, {}}));
}

// A chosen user who no longer appears in the history has no row but stays chosen.
TEST_F(UserSelectionSheetTest, AChosenUserWithoutARowStaysChosen)
{
    open(World{.userIds = UserIdsValue::data({"u-ann"})}, {"u-gone", "u-ann"});
    // There is no row to untick this user with, yet the chip counts them and the confirmed list
    // still has them in their original place.
    EXPECT_EQ(row(QStringLiteral("u-gone")), nullptr);
    EXPECT_TRUE(row(QStringLiteral("u-ann"))->isSelected());
    EXPECT_EQ(countChip(), QStringLiteral("2"));
    choose();
    EXPECT_EQ(confirmed, (std::vector<QStringList>{{"u-gone", "u-ann"}}));
}

// Members show by name, else by e-mail; everyone else (a member without either included) by the
// shortened id, with "User not in organization". Ids of up to 15 characters stay whole.
TEST_F(UserSelectionSheetTest, UsersAreNamedFromTheMembers)
{
    // The two ids lie on either side of the limit. The one with 15 characters is shown whole; the
    // one with 16 loses its first character and gets three dots in front.
    const QString id15 = QStringLiteral("abcdefghijklmno"), id16 = QStringLiteral("abcdefghijklmnop");
    // u-nobody is a member but has neither name nor e-mail, and is therefore treated like the two
    // ids that are not members at all.
    open(World{.members = MembersValue::data({member("u-ann", QStringLiteral("Ann")), member("u-bob", std::nullopt, QStringLiteral("bob@x.cz")),
                                              member("u-nobody", std::nullopt)}),
               .userIds = UserIdsValue::data({"u-ann", "u-bob", "u-nobody", id15, id16})});
    struct Case {
        QString id, title, subtitle;
    };
    const Case cases[] = {{"u-ann", "Ann", ""},
                          {"u-bob", "bob@x.cz", ""},
                          {"u-nobody", "u-nobody", "User not in organization"},
                          {id15, id15, "User not in organization"},
                          {id16, "...bcdefghijklmnop", "User not in organization"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(title(c.id), c.title);
        EXPECT_EQ(subtitle(c.id), c.subtitle);
    }
}

TEST_F(UserSelectionSheetTest, WhileTheMembersLoadEveryUserShowsByTheirId)
{
    // Loading members do not hold the list back: the row is there and can be read, with the id in
    // place of the name.
    open(World{.members = MembersValue::loading(), .userIds = UserIdsValue::data({"u-ann"})});
    EXPECT_EQ(title(QStringLiteral("u-ann")), QStringLiteral("u-ann"));
    EXPECT_EQ(subtitle(QStringLiteral("u-ann")), QStringLiteral("User not in organization"));
}

TEST_F(UserSelectionSheetTest, WithoutChangesInTheHistoryOnlyAllUsersShows)
{
    // An empty history is data, not a failure: the page shows a hint, and "All users" is still
    // there and selected.
    open(World{.userIds = UserIdsValue::data({})});
    EXPECT_TRUE(row(QStringLiteral("allUsers"))->isSelected());
    QStringList texts;
    for (auto *text : sheet()->currentPageView()->findChildren<TextSpanView *>())
        texts << text->plainText();
    EXPECT_TRUE(texts.contains(QStringLiteral("No user changes in history")));
}

// A failed stream shows the localised title of the failure, never its own text; "All users" and
// the choose bar still work.
TEST_F(UserSelectionSheetTest, AFailedHistoryShowsTheLocalisedTitle)
{
    // Keeps the expected failure out of the console output of the test run.
    foundation::LoggerSettings quiet;
    quiet.useConsoleLogs = false;
    // Installed before the page opens and kept to the end of the test, so that it is in force
    // whenever the failure is drawn.
    ScopedFailurePresenter presenter(appFailurePresenter(std::make_shared<foundation::Logger>(quiet)));
    // The error text is technical on purpose; the title checked below must not contain it.
    open(World{.userIds = UserIdsValue::error(std::make_exception_ptr(std::runtime_error("no such table: changelog")))}, {"u-ann"});
    setTexts(texts(AppLocale::cs));
    auto *failure = onTop<TextSpanView>(QStringLiteral("failureTitle"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->plainText(), QStringLiteral("Neočekávaná chyba"));
    tap(QStringLiteral("allUsers"));
    choose();
    // One confirmation holding an empty list, which is different from no confirmation.
    EXPECT_EQ(confirmed, (std::vector<QStringList>{{}}));
}

// From the items filter: the users row pushes this page, and its choice returns to the filter page.
TEST_F(UserSelectionSheetTest, TheItemsFilterStoresAnEmptyChoiceAsNoRestriction)
{
    // Sync has to be on, as the filter sheet draws no users row without it.
    QWidget *view = start(World{.syncOn = true, .userIds = UserIdsValue::data({"u-ann", "u-bob"})});
    std::vector<ItemsFilter> applied;
    SelectItemsFilterSheetAction(view, [&applied](const ItemsFilter &f) { applied.push_back(f); }, ItemsFilter{.userIds = QStringList{"u-ann"}})
        .show();
    advance(600);
    QTest::mouseClick(onTop<FilterTile>(QStringLiteral("userFilter"))->surface(), Qt::LeftButton);
    advance(600);
    // The condition of the filter arrives as the initial selection of the page.
    EXPECT_TRUE(row(QStringLiteral("u-ann"))->isSelected());
    tap(QStringLiteral("u-bob"));
    choose();
    advance(600);
    // The new choice is added to the one already there. Both ids are five characters long, so the
    // row shows them uncut.
    EXPECT_EQ(onTop<FilterTile>(QStringLiteral("userFilter"))->valueText(), QStringLiteral("u-ann, u-bob"));
    QTest::mouseClick(onTop<FilterTile>(QStringLiteral("userFilter"))->surface(), Qt::LeftButton);
    advance(600);
    tap(QStringLiteral("allUsers"));
    choose();
    advance(600);
    EXPECT_FALSE(onTop<FilterTile>(QStringLiteral("userFilter"))->isActive());
    // The filter page is on top again, so this button is its Apply button and not the choose
    // button pressed before.
    onTop<CButton>()->tap();
    advance(600);
    ASSERT_EQ(applied.size(), 1u);
    // The empty list becomes an absent condition. An empty list kept in the filter would not equal
    // the default filter, whose userIds is unset.
    EXPECT_EQ(applied[0].userIds, std::nullopt);
    EXPECT_TRUE(infoLines().contains(QStringLiteral("Updated user filters with 0 selections")));
}

TEST_F(UserSelectionSheetTest, Screenshot)
{
    // Puts a member with a name, one with only an e-mail and a long id of a non-member into one
    // picture, with the second one selected.
    open(World{.members = MembersValue::data({member("u-ann", QStringLiteral("Ann Novák")), member("u-bob", std::nullopt, QStringLiteral("bob@example.cz"))}),
               .userIds = UserIdsValue::data({"u-ann", "u-bob", "0f8e4c2a-91d3-4b7e-a5c6-2d1f9e8b7a63"})},
         {"u-bob"});
    advance(600);
    shoot(QStringLiteral("user-selection"));
    setTexts(texts(AppLocale::cs));
    shoot(QStringLiteral("user-selection-czech"));
}

} // namespace
