/*
 * Drives a calendar by mouse, keyboard and paging, and checks which dates it reports through its
 * two callbacks. The fixture's callbacks append to two lists, one for chosen days and one for
 * months shown, so a test can tell both what was reported and how often. Days are clicked through
 * the item view inside Qt's calendar widget, found by its object name.
 */
#include "support/screen/screen_test.h"

#include "tovrik_ui/components/inputs/c_select_date.h"

#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {
class SelectDateTest : public testsupport::ScreenTest {
protected:
    CSelectDate *calendar(QDate initial)
    {
        auto *c = mount(new CSelectDate(initial, [this](QDate d) { chosen << d; }, [this](QDate d) { months << d; }), 420);
        // Pins today, so that the pictures do not change with the day the tests run.
        c->setToday(QDate(2026, 3, 14));
        return c;
    }
    // Clicks the cell of `date` on the page shown.
    void clickDay(CSelectDate *c, QDate date)
    {
        auto *view = c->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(view, nullptr);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            for (int col = 0; col < view->model()->columnCount(); ++col) {
                const QModelIndex index = view->model()->index(row, col);
                // Row 0 holds the weekday names. A page also shows days of the neighbouring
                // months, so a number can occur twice: on the page for March 2026, 24 February is
                // in row 1 and 24 March in row 5. Days above 20 therefore match only below row 3,
                // and days under 8 only above it.
                if (row > 0 && index.data().toInt() == date.day() &&
                    (date.day() > 20 ? row > 3 : date.day() < 8 ? row < 3 : true)) {
                    // visualRect() is in viewport coordinates, so the click goes to the viewport
                    // and not to the view.
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                    return;
                }
            }
        }
        FAIL() << "no cell for " << date.toString(Qt::ISODate).toStdString();
    }

    QList<QDate> chosen, months;
};

TEST_F(SelectDateTest, OpensOnTheInitialDateOrTheNearestEndWithoutReportingIt)
{
    struct Row {
        QDate initial, shown;
    };
    const Row rows[] = {{QDate(2026, 3, 20), QDate(2026, 3, 20)},
                        {QDate(2019, 1, 1), QDate(2020, 10, 10)},
                        {QDate(2020, 10, 10), QDate(2020, 10, 10)},
                        {QDate(2050, 6, 1), QDate(2040, 10, 10)},
                        {QDate(), QDate(2026, 3, 14)}};
    for (const Row &r : rows) {
        auto *c = new CSelectDate(r.initial, [this](QDate d) { chosen << d; }, [this](QDate d) { months << d; });
        c->setToday(QDate(2026, 3, 14));
        mount(c);
        // Without a valid initial date the real current date is selected; setToday() does not move
        // the selection.
        EXPECT_EQ(c->selectedDate(), r.initial.isValid() ? r.shown : QDate::currentDate()) << r.initial.toString().toStdString();
        // Both sides use day 1, so this compares only the year and month.
        EXPECT_EQ(QDate(c->yearShown(), c->monthShown(), 1), QDate(c->selectedDate().year(), c->selectedDate().month(), 1));
        EXPECT_EQ(c->minimumDate(), QDate(2020, 10, 10));
        EXPECT_EQ(c->maximumDate(), QDate(2040, 10, 10));
        EXPECT_EQ(c->firstDayOfWeek(), Qt::Monday);
        delete c;
    }
    // Checked after all the rows: neither opening nor clamping a date may count as a choice or a
    // page change.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(months.isEmpty());
}

TEST_F(SelectDateTest, TappingADayReportsItOnceAndPagingReportsTheMonth)
{
    auto *c = calendar(QDate(2026, 3, 20));
    clickDay(c, QDate(2026, 3, 24));
    EXPECT_EQ(chosen, QList<QDate>({QDate(2026, 3, 24)}));
    settle();
    clickDay(c, QDate(2026, 3, 24)); // the day already chosen: reported again
    EXPECT_EQ(chosen.size(), 2);

    c->showNextMonth();
    EXPECT_EQ(months, QList<QDate>({QDate(2026, 4, 1)}));
    // A change of the chosen date by the keyboard is reported too.
    settle();
    c->setFocus();
    // The key goes to the inner view. The checks leave the exact day open: it must equal the
    // selection and differ from the 24th.
    QTest::keyClick(c->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Right);
    EXPECT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen.last(), c->selectedDate());
    EXPECT_NE(chosen.last(), QDate(2026, 3, 24));
}

TEST_F(SelectDateTest, Screenshot)
{
    auto *c = calendar(QDate(2026, 3, 20));
    c->setFixedHeight(320);
    settle();
    shoot(QStringLiteral("text_inputs_calendar"));
    // Month and weekday names follow the tree's language.
    setTexts(TextTable::of(std::make_shared<const int>(0), QStringLiteral("cs")));
    EXPECT_EQ(c->locale().language(), QLocale::Czech);
    shoot(QStringLiteral("text_inputs_calendar_czech"));
}

} // namespace
