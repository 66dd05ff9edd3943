#pragma once

#include "tovrik_ui/theme/app_theme.h"

#include <QCalendarWidget>
#include <QDate>

#include <functional>

namespace tovrik_ui {

// The inline month calendar of date selection sheets, for dates from 10 October 2020 to
// 10 October 2040, weeks from Monday, painted from the active scheme (the selected day in bold on
// a primary tint, today ringed). It opens on `initialDate`, selected; a date outside the range is
// shown at the nearest end of it and not reported as chosen. Tapping a day, or any other change
// of the chosen date by the user, reports the date; paging to another month reports its first day.
// Month and weekday names follow the tree's language.
class CSelectDate : public QCalendarWidget {
    Q_OBJECT
public:
    static QDate firstDate() { return {2020, 10, 10}; }
    static QDate lastDate() { return {2040, 10, 10}; }

    CSelectDate(QDate initialDate, std::function<void(QDate)> onDateSelected,
                std::function<void(QDate)> onDisplayedMonthChanged = {}, QWidget *parent = nullptr);

    // The least height of a row of days (and of the weekday names): the selected day's ring
    // holds its bold number.
    static constexpr int rowHeight = 40;

    // The day marked as today (default: the system's date).
    void setToday(QDate today);
    QDate today() const { return m_today; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    void changeEvent(QEvent *event) override;

private:
    const CustomColorScheme &scheme() const { return m_theme.get(this)->scheme(); }
    void restyle();
    void report(QDate date);

    std::function<void(QDate)> m_onDateSelected;
    std::function<void(QDate)> m_onDisplayedMonthChanged;
    QDate m_today;
    // The date a change of selection reported during the event being handled: a tap reports it
    // once, not again as a click.
    QDate m_reportedNow;
    bool m_restyling = false;
    ThemeLink m_theme;
};

} // namespace tovrik_ui
