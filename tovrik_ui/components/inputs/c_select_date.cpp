/*
 * Turns Qt's month calendar into a themed date picker. The constructor sets the range and the
 * selection before it connects the signals, so only later changes reach the callbacks. restyle
 * pushes the scheme's fonts, colours and icons and the language into the calendar's inner widgets,
 * found by their Qt object names, and changeEvent runs it again; paintCell draws the days from the
 * scheme, the selection and m_today.
 */
#include "tovrik_ui/components/inputs/c_select_date.h"

#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>

namespace tovrik_ui {

namespace {

QIcon arrowIcon(const IconData &icon, const QColor &color)
{
    // 48 by 48 pixels at a ratio of 2, so the painting below works in 24 by 24 units and stays
    // sharp on dense screens.
    QPixmap pixmap(QSize(24, 24) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    IconPainter::paint(painter, QRectF(0, 0, 24, 24), icon, 24, color);
    return QIcon(pixmap);
}
} // namespace

CSelectDate::CSelectDate(QDate initialDate, std::function<void(QDate)> onDateSelected,
                         std::function<void(QDate)> onDisplayedMonthChanged, QWidget *parent)
    : QCalendarWidget(parent), m_onDateSelected(std::move(onDateSelected)),
      m_onDisplayedMonthChanged(std::move(onDisplayedMonthChanged)), m_today(QDate::currentDate())
{
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setDateRange(firstDate(), lastDate());
    // Clamped into the range by the calendar; nothing is reported yet.
    setSelectedDate(initialDate.isValid() ? initialDate : m_today);
    restyle();

    // Tapping the 12th while the 5th is chosen brings selectionChanged and then clicked, both for
    // the 12th. The first reports it and keeps it in m_reportedNow, where the click handler finds
    // it and stays quiet.
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        report(selectedDate());
        m_reportedNow = selectedDate();
        // Queued, so the date is cleared only after the click of the same event; a later tap on
        // that day is then reported.
        QMetaObject::invokeMethod(this, [this] { m_reportedNow = {}; }, Qt::QueuedConnection);
    });
    connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (date != m_reportedNow)
            report(date); // a tap on the day already chosen
    });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        if (m_onDisplayedMonthChanged) {
            auto onChanged = m_onDisplayedMonthChanged;
            onChanged(QDate(year, month, 1));
        }
    });
}

// Does nothing without a callback. The call runs on a copy, so the callable outlives any change to
// the member meanwhile.
void CSelectDate::report(QDate date)
{
    if (m_onDateSelected) {
        auto onSelected = m_onDateSelected;
        onSelected(date);
    }
}

// The constructor reads the system's date once; after that the mark moves only through here.
void CSelectDate::setToday(QDate today)
{
    m_today = today;
    updateCells();
}

QSize CSelectDate::minimumSizeHint() const
{
    // Qt sizes the rows for the widget's own font, smaller than the numbers painted in them.
    QSize least = QCalendarWidget::minimumSizeHint();
    const auto *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    const int navigation = bar ? bar->sizeHint().height() : 0;
    // Seven rows are the weekday names and six weeks: 7 * 40 = 280, plus the navigation bar (0
    // when it isn't found).
    least.setHeight(std::max(least.height(), navigation + 7 * rowHeight));
    return least;
}

QSize CSelectDate::sizeHint() const { return minimumSizeHint().expandedTo(QCalendarWidget::sizeHint()); }

void CSelectDate::restyle()
{
    // The changes below can send change events back into changeEvent; the flag stops them from
    // starting another pass.
    if (m_restyling)
        return;
    m_restyling = true;
    const CustomColorScheme &s = scheme();
    const ColoredTextStyles &styles = s.textStyles;

    QTextCharFormat weekday;
    const TextStyle header = styles.regular14Secondary();
    weekday.setFont(header.font());
    weekday.setForeground(*header.color);
    setHeaderTextFormat(weekday);
    // Qt shows weekend days in red by default; the same format on all seven replaces that.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), weekday);

    if (auto *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar")))
        bar->setAutoFillBackground(false);
    // The calendar gives its header buttons a palette of their own: set their text colours there.
    const TextStyle title = styles.bold20Primary();
    for (auto *button : findChildren<QToolButton *>()) {
        QPalette palette = button->palette();
        for (auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text, QPalette::HighlightedText})
            palette.setColor(role, s.textPrimary);
        button->setPalette(palette);
        button->setAutoRaise(true);
    }
    for (const char *name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
        if (auto *button = findChild<QToolButton *>(QLatin1String(name)))
            button->setFont(title.font());
    }
    if (auto *prev = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        prev->setIcon(arrowIcon(CIcons::caretLeft, s.textTertiary));
    if (auto *next = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(arrowIcon(CIcons::caretRight, s.textTertiary));
    if (auto *view = findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"))) {
        // The cells paint themselves (paintCell); the view adds no fills of its own.
        QPalette palette = view->palette();
        for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Highlight})
            palette.setColor(role, Qt::transparent);
        view->setPalette(palette);
        view->viewport()->setAutoFillBackground(false);
    }
    // An empty language code leaves the locale as it was.
    const QString language = m_theme.get(this)->texts().languageCode();
    if (!language.isEmpty())
        setLocale(QLocale(language));
    updateCells();
    m_restyling = false;
}

// The base class handles the event first, so the styling here is applied last.
void CSelectDate::changeEvent(QEvent *event)
{
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        restyle();
}

void CSelectDate::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    const CustomColorScheme &s = scheme();
    const ColoredTextStyles &styles = s.textStyles;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool shownMonth = date.year() == yearShown() && date.month() == monthShown();
    const bool inRange = date >= minimumDate() && date <= maximumDate();
    const bool selected = date == selectedDate();
    // The largest circle that leaves 2 free on the cell's shorter side: a cell of 50 by 40 gets a
    // diameter of 36.
    const qreal d = std::min(rect.width(), rect.height()) - 4;
    const QRectF circle(QRectF(rect).center() - QPointF(d / 2, d / 2), QSizeF(d, d));

    TextStyle style = styles.regular14Tertiary();
    // Selection wins over today: when they are the same day, the cell gets the tint and no ring.
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(s.primaryTint30());
        painter->drawEllipse(circle);
        style = styles.bold16Primary();
    } else if (date == m_today) {
        painter->setPen(QPen(s.primary, 1));
        painter->setBrush(Qt::NoBrush);
        // A pen of 1 straddles its outline, so moving in by half keeps the ring within the circle.
        painter->drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    QColor color = *style.color;
    // Days of neighbouring months and days out of range, such as 9 October 2020, are greyed; the
    // selected day keeps its own colour even there.
    if (!selected && (!shownMonth || !inRange))
        color = s.textDisabled;
    painter->setFont(style.font());
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

} // namespace tovrik_ui
