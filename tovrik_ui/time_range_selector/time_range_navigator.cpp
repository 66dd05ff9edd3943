/*
 * Shows a time range's label between two arrow buttons and reports clicks without moving itself. A
 * click hands the previous or next range to the callback, while m_range changes only when
 * setTimeRange is called. That call rebuilds the forward arrow for the new range, asks the layout
 * for a new size and repaints. The label is painted straight onto the widget, in the space the two
 * buttons leave free.
 */
#include "tovrik_ui/time_range_selector/time_range_navigator.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/time_range_selector/time_range_formatting.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int labelGap = 12;
const QMargins buttonPadding(12, 12, 12, 12);
} // namespace

// A null clock falls back to the system clock, because canGoForward dereferences m_clock without a
// check.
TimeRangeNavigator::TimeRangeNavigator(foundation::TimeRange timeRange,
                                       std::function<void(const foundation::TimeRange &)> onChanged, QString locale,
                                       std::shared_ptr<const foundation::Clock> clock, QWidget *parent)
    : KitWidget(parent), m_range(std::move(timeRange)), m_onChanged(std::move(onChanged)), m_locale(std::move(locale)),
      m_clock(clock ? std::move(clock) : foundation::Clock::system())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Must exist before rebuildForward runs: that ends in place(), which reads the size of both
    // buttons.
    m_back = new CIconButton(CIcons::caretLeftBold, [this] {
        if (m_onChanged)
            m_onChanged(m_range.prev());
    }, CIconButtonSize::medium, buttonPadding, std::nullopt, this);
    rebuildForward();
}

bool TimeRangeNavigator::canGoForward() const { return !m_range.isNextInFuture(*m_clock); }

QString TimeRangeNavigator::label() const { return TimeRangeFormatting::format(m_range, m_locale); }

const TextBlock &TimeRangeNavigator::labelBlock() const
{
    // Text and style are set again at each call, so measuring and painting both use the current
    // range and scheme.
    m_label.setText(label(), scheme().textStyles.bold16Primary());
    return m_label;
}

void TimeRangeNavigator::setTimeRange(const foundation::TimeRange &timeRange)
{
    m_range = timeRange;
    rebuildForward();
    updateGeometry();
    place();
    update();
}

// The forward arrow: an action while the next range has begun, else inert and disabled-looking.
void TimeRangeNavigator::rebuildForward()
{
    delete m_forward;
    if (canGoForward()) {
        m_forward = new CIconButton(CIcons::caretRightBold, [this] {
            if (m_onChanged)
                m_onChanged(m_range.next());
        }, CIconButtonSize::medium, buttonPadding, std::nullopt, this);
    } else {
        m_forward = new CIconButton(CIcons::caretRightBold, {}, CIconButtonSize::medium, buttonPadding, scheme().textDisabled, this);
    }
    // A child created after its parent is already visible stays hidden until shown explicitly.
    m_forward->show();
    place();
}

// The stored connection keeps repeated shows from connecting twice; without a theme yet, a later
// show tries again.
void TimeRangeNavigator::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // The disabled arrow's colour follows the scheme.
    if (!m_schemeWatch && theme())
        m_schemeWatch = connect(theme(), &AppTheme::changed, this, [this] { rebuildForward(); });
}

QSize TimeRangeNavigator::sizeHint() const
{
    const QSize b = m_back->sizeHint(), f = m_forward->sizeHint();
    const QSizeF l = labelBlock().lineSize();
    // Rounded up so the label keeps its full width: 40 + 12 + 100.3 + 12 + 40 = 204.3 gives 205.
    return {static_cast<int>(std::ceil(b.width() + labelGap + l.width() + labelGap + f.width())),
            std::max({b.height(), f.height(), static_cast<int>(std::ceil(l.height()))})};
}

void TimeRangeNavigator::place()
{
    const QSize b = m_back->sizeHint(), f = m_forward->sizeHint();
    m_back->setGeometry(0, (height() - b.height()) / 2, b.width(), b.height());
    m_forward->setGeometry(width() - f.width(), (height() - f.height()) / 2, f.width(), f.height());
}

void TimeRangeNavigator::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    place();
}

void TimeRangeNavigator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // QRect::right() is the last pixel inside, hence the + 1: a 40 wide button at 0 gives 39 + 1 +
    // 12 = 52.
    const qreal left = m_back->geometry().right() + 1 + labelGap;
    const qreal right = m_forward->geometry().left() - labelGap;
    labelBlock().paintLine(painter, QRectF(left, 0, std::max<qreal>(0, right - left), height()), Qt::AlignCenter);
}

} // namespace tovrik_ui
