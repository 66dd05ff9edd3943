/*
 * Lays out a set of options, slides a coloured indicator to the selected one and reports taps.
 * Layout turns option sizes into rectangles, which painting, hit testing and the focus ring all
 * share. A tap or key only calls the callback; the selection moves when setSelectedIndex() is
 * called, which starts the text fade and sends the indicator's springs to the new rectangle.
 * Resizing and new options place the indicator without a slide.
 */
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/press_scale.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button_inner.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/box_shadow_caster.h"
#include "tovrik_ui/utils/color_lerp.h"
#include "tovrik_ui/utils/ink_ripple.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal panelPadding = 8, wrapSpacing = 12, rowSpacing = 8;
}

// Splits the options into rows in two passes: a greedy one finds how many rows are needed, a
// second spreads the options evenly over that number. Four options of 40 in a width of 300, not
// contained, have a limit of 292 and need 88 each. Three fit (3 * 88 + 2 * 8 = 280) and four do
// not (376), so the greedy result is 3 and 1; the even split 2 and 2 fits as well and is used.
QList<QList<int>> CMultiToggleButton::calculateRowDistribution(const QList<qreal> &naturalWidths, qreal availableWidth,
                                                               bool contained)
{
    const qreal limit = availableWidth - (contained ? 16 : 0) - 8;
    const int n = int(naturalWidths.size());
    // The buttons of a row share its width equally: the row fits when its widest option fits its
    // share. A single option always gets a row.
    const auto fits = [&](int first, int count) {
        qreal widest = 0;
        for (int i = first; i < first + count; ++i)
            widest = std::max(widest, naturalWidths[i] + 48);
        return count == 1 || count * widest + (count - 1) * 8 <= limit;
    };
    // As many options on each row as fit, in order.
    QList<int> counts;
    for (int first = 0; first < n;) {
        int count = 1;
        while (first + count < n && fits(first, count + 1))
            ++count;
        counts.append(count);
        first += count;
    }
    // The same number of rows as even as they go (earlier rows taking the extra option), when
    // those fit too: no option is left alone on the last row.
    const int rows = int(counts.size());
    QList<int> even;
    bool evenFits = true;
    for (int r = 0, first = 0; r < rows; ++r) {
        // The remainder goes to the first rows: 7 options in 3 rows become 3, 2, 2. With no
        // options the loop does not run, so nothing is divided by zero.
        even.append(n / rows + (r < n % rows ? 1 : 0));
        evenFits = evenFits && fits(first, even.last());
        first += even.last();
    }
    // One even row that is too wide is enough to keep the greedy counts for all rows.
    if (evenFits)
        counts = even;
    QList<QList<int>> distribution;
    for (int r = 0, first = 0; r < rows; first += counts[r++]) {
        QList<int> row;
        for (int i = first; i < first + counts[r]; ++i)
            row.append(i);
        distribution.append(row);
    }
    return distribution;
}

// Fixed at compile time by the target platform, not by the window size or the input device.
bool CMultiToggleButton::offersScrollingStrip()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return true;
#else
    return false;
#endif
}

CMultiToggleButton::CMultiToggleButton(const QList<UiText> &options, int selectedIndex, std::function<void(int)> onChanged,
                                       Options opts, QWidget *parent)
    : KitWidget(parent), m_options(options), m_selected(selectedIndex), m_onChanged(std::move(onChanged)), m_opts(std::move(opts)),
      m_textFade(150, curves::linear)
{
    QSizePolicy policy(m_opts.expanded ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Options wrap onto further rows when space is short, so the height depends on the width and
    // layouts have to ask for it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    // Without a callback a key press could do nothing, so the widget stays out of the tab order.
    if (m_onChanged)
        setFocusPolicy(Qt::TabFocus);
    // One spring for each edge of the indicator, in the order left, top, right, bottom that
    // relayout() and indicatorRect() rely on.
    for (auto &edge : m_edges) {
        edge = std::make_unique<SpringAnimation>(CAnimationConfig::snappyMotion(), 0);
        connect(edge.get(), &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // Finished at once so that the option selected at the start does not fade in.
    m_textFade.finish();
    connect(&m_textFade, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    if (m_opts.surfaceType) {
        m_shadowCaster = std::make_unique<BoxShadowCaster>(this, [this] {
            return BoxShadowCaster::Config{QRectF(rect()), CornerRadii::all(12),
                                         CSurface::resolve(scheme(), *m_opts.surfaceType).shadows};
        });
    }
}

CMultiToggleButton::~CMultiToggleButton() = default;

// Sets the current text again on each call, so a changed text reaches both measuring and painting.
// The index must be a valid option index, as it is not checked here.
const TextBlock &CMultiToggleButton::textAt(int index) const
{
    m_texts.resize(m_options.size());
    m_texts[index].setText(textOf(m_options[index]), AppTextStyles::regular14());
    return m_texts[index];
}

QString CMultiToggleButton::optionText(int index) const { return textAt(index).plainText(); }

IconData CMultiToggleButton::iconAt(int index) const
{
    // The icon list may be shorter than the option list; the remaining options get a null icon.
    return index < m_opts.icons.size() ? m_opts.icons[index] : IconData{};
}

QColor CMultiToggleButton::selectionColor() const
{
    if (m_selected >= 0 && m_selected < m_opts.selectionColors.size())
        return m_opts.selectionColors[m_selected];
    return scheme().primary;
}

// Works out each option's rectangle in widget coordinates for a given width, without touching the
// stored ones, so that heightForWidth() can try widths freely. The height is optional and includes
// the panel padding.
QList<QRectF> CMultiToggleButton::computeRects(qreal width, qreal *height) const
{
    const qreal pad = isContained() ? panelPadding : 0;
    const qreal inner = std::max<qreal>(0, width - 2 * pad);
    QList<QSizeF> natural;
    for (int i = 0; i < m_options.size(); ++i)
        natural.append(CMultiToggleButtonInner::naturalSize(textAt(i), iconAt(i)));
    QList<QRectF> rects(m_options.size());
    qreal bottom = 0;
    if (m_opts.expanded) {
        QList<qreal> widths;
        for (int i = 0; i < m_options.size(); ++i)
            widths.append(textAt(i).lineSize().width() + (iconAt(i).isNull() ? 0 : 22));
        qreal y = 0;
        for (const QList<int> &row : calculateRowDistribution(widths, inner, isContained())) {
            qreal rowHeight = 0;
            for (int i : row)
                rowHeight = std::max(rowHeight, natural[i].height());
            // Two options in an inner width of 300 get (300 - 8) / 2 = 146 each, the second
            // starting 154 after the first.
            const qreal share = (inner - (row.size() - 1) * rowSpacing) / row.size();
            for (int k = 0; k < row.size(); ++k)
                rects[row[k]] = QRectF(pad + k * (share + rowSpacing), pad + y, share, rowHeight);
            y += rowHeight + rowSpacing;
            // Leaves out the gap after the last row, which has no row below it.
            bottom = y - rowSpacing;
        }
    } else {
        qreal x = 0, y = 0, lineHeight = 0;
        for (int i = 0; i < m_options.size(); ++i) {
            // Testing x > 0 keeps an option that is wider than the line on its own line instead of
            // leaving an empty one. With an inner width of 200 and options of 90, the second ends
            // at 102 + 90 = 192 and stays; the third would end at 294 and wraps.
            if (x > 0 && x + natural[i].width() > inner) {
                x = 0;
                y += lineHeight + wrapSpacing;
                lineHeight = 0;
            }
            rects[i] = QRectF(QPointF(pad + x, pad + y), natural[i]);
            x += natural[i].width() + wrapSpacing;
            lineHeight = std::max(lineHeight, natural[i].height());
        }
        bottom = y + lineHeight;
    }
    if (height)
        *height = bottom + 2 * pad;
    return rects;
}

int CMultiToggleButton::heightForWidth(int width) const
{
    qreal h = 0;
    computeRects(width, &h);
    // Rounded up, so that a fraction of a pixel does not cut off the last row.
    return static_cast<int>(std::ceil(h));
}

QSize CMultiToggleButton::sizeHint() const
{
    // Preferred: every option on one line.
    qreal w = 0;
    for (int i = 0; i < m_options.size(); ++i)
        w += CMultiToggleButtonInner::naturalSize(textAt(i), iconAt(i)).width() + (i ? wrapSpacing : 0);
    // Contained options of 60, 70 and 80 give 210 + 2 * 12 = 234, and 250 with the panel padding.
    // Rounding the sum up below keeps the last option from wrapping at exactly this width.
    w += isContained() ? 2 * panelPadding : 0;
    const int width = static_cast<int>(std::ceil(w));
    return {width, heightForWidth(width)};
}

void CMultiToggleButton::setSelectedIndex(int index)
{
    // Setting the same index again must not restart the fade or forget which option was selected
    // before.
    if (index == m_selected)
        return;
    m_previousSelected = m_selected;
    m_selected = index;
    m_textFade.start();
    relayout(true);
}

void CMultiToggleButton::setOptions(const QList<UiText> &options)
{
    m_options = options;
    // An empty list gives the range 0 to 0, which keeps std::clamp valid.
    m_focused = std::clamp(m_focused, 0, std::max(0, int(m_options.size()) - 1));
    // Press and ink helpers belong to option positions, so those of the old list are dropped and
    // made again on demand. The selected index is kept, even if it lies past the end of the new
    // list; relayout() and the painting cope with that.
    qDeleteAll(m_presses);
    m_presses.clear();
    qDeleteAll(m_inks);
    m_inks.clear();
    // The old place means nothing among the new options, so the indicator has to jump to its next
    // one.
    m_indicatorPlaced = false;
    updateGeometry();
    relayout(false);
}

QRectF CMultiToggleButton::indicatorRect() const
{
    if (!m_indicatorPlaced || m_selected < 0 || m_selected >= m_rects.size())
        return {};
    return QRectF(QPointF(m_edges[0]->value(), m_edges[1]->value()), QPointF(m_edges[2]->value(), m_edges[3]->value()));
}

void CMultiToggleButton::relayout(bool animate)
{
    m_rects = computeRects(width(), nullptr);
    // An index outside the options means that nothing is selected; indicatorRect() is then empty
    // and no indicator is drawn.
    if (m_selected < 0 || m_selected >= m_rects.size()) {
        update();
        return;
    }
    const QRectF target = m_rects[m_selected];
    const qreal values[4] = {target.left(), target.top(), target.right(), target.bottom()};
    for (int k = 0; k < 4; ++k) {
        // Slides only from a place it has already taken; otherwise the first layout would show it
        // arriving from the springs' start value 0.
        if (animate && m_indicatorPlaced)
            m_edges[k]->animateTo(values[k]);
        else
            m_edges[k]->jumpTo(values[k]);
    }
    m_indicatorPlaced = true;
    update();
}

void CMultiToggleButton::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // A new width re-measures the options and places the indicator there without sliding.
    relayout(false);
}

PressScale *CMultiToggleButton::pressFor(int index)
{
    // Fills the list up to the index: a first press on option 2 creates helpers 0, 1 and 2. The
    // list can therefore be shorter than the options, and painting checks its size.
    while (m_presses.size() <= index) {
        auto *press = new PressScale(this);
        connect(press, &PressScale::changed, this, qOverload<>(&QWidget::update));
        m_presses.append(press);
    }
    return m_presses[index];
}

InkRipple *CMultiToggleButton::inkFor(int index)
{
    while (m_inks.size() <= index) {
        auto *ink = new InkRipple(this);
        connect(ink, &InkRipple::changed, this, qOverload<>(&QWidget::update));
        m_inks.append(ink);
    }
    return m_inks[index];
}

int CMultiToggleButton::optionAt(QPointF pos) const
{
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].contains(pos))
            return i;
    }
    // The gaps between options and the panel padding belong to no option.
    return -1;
}

void CMultiToggleButton::tapOption(int index)
{
    if (index >= 0 && index < m_options.size() && m_onChanged)
        m_onChanged(index);
}

void CMultiToggleButton::mousePressEvent(QMouseEvent *event)
{
    // Any other mouse button stores -1, which makes the matching release do nothing.
    m_pressed = event->button() == Qt::LeftButton ? optionAt(event->position()) : -1;
    if (m_pressed >= 0) {
        pressFor(m_pressed)->setPressed(true);
        inkFor(m_pressed)->press(event->position(), m_rects[m_pressed]);
    }
}

void CMultiToggleButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed < 0)
        return;
    const int index = m_pressed;
    m_pressed = -1;
    pressFor(index)->setPressed(false);
    // Only a release over the option that was pressed counts as a tap; moving off it first cancels
    // the ink and the tap.
    const bool inside = optionAt(event->position()) == index;
    inside ? inkFor(index)->release() : inkFor(index)->cancel();
    // Has to stay last: the callback may call setOptions(), which deletes the press and ink
    // helpers used above.
    if (inside)
        tapOption(index);
}

void CMultiToggleButton::focusInEvent(QFocusEvent *event)
{
    // The keyboard starts on the selected option (the first when none is).
    m_focused = m_selected >= 0 && m_selected < m_options.size() ? m_selected : 0;
    KitWidget::focusInEvent(event);
}

void CMultiToggleButton::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys, Home and End move only the keyboard focus and stop at the ends; Space, Return
    // and Enter tap the focused option.
    const int last = int(m_options.size()) - 1;
    int next = m_focused;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: next = std::max(0, m_focused - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: next = std::min(last, m_focused + 1); break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = last; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: tapOption(m_focused); return;
    default: KitWidget::keyPressEvent(event); return;
    }
    // With no options the last index is -1, and a move to it is ignored.
    if (next >= 0 && next != m_focused) {
        m_focused = next;
        update();
    }
}

QPainterPath CMultiToggleButton::focusRingShape() const
{
    // The ring goes around the focused option rather than the whole widget, and is empty while
    // that option has no rectangle.
    if (m_focused < 0 || m_focused >= m_rects.size())
        return {};
    return BoxPainter::roundedPath(m_rects[m_focused], CornerRadii::all(cornerRadius()));
}

void CMultiToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    // A surface type takes precedence over the plain contained panel; with neither, the options
    // stand directly on the background.
    if (m_opts.surfaceType) {
        const CSurface::Look look = CSurface::resolve(s, *m_opts.surfaceType);
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), look.fill, look.border, CSurface::borderWidth);
    } else if (m_opts.contained) {
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), s.isDark() ? s.surfaceCard : s.surfaceSubtle);
    }
    const qreal radius = cornerRadius();
    // Paints one option under its press scaling; save and restore keep that scaling from reaching
    // the next option. Options without a press helper are painted unscaled.
    auto scaled = [&](int i, auto &&paint) {
        painter.save();
        if (i < m_presses.size())
            m_presses[i]->apply(painter, m_rects[i]);
        paint();
        painter.restore();
    };
    for (int i = 0; i < m_rects.size(); ++i)
        scaled(i, [&] { CMultiToggleButtonInner::paintFill(painter, m_rects[i], radius, s.surfaceElevated); });
    const QRectF indicator = indicatorRect();
    if (indicator.width() > 0 && indicator.height() > 0)
        BoxPainter::paintBox(painter, indicator, CornerRadii::all(radius), selectionColor());
    // The options' ink areas lie over the indicator and under the texts.
    for (int i = 0; i < m_inks.size() && i < m_rects.size(); ++i)
        scaled(i, [&] { m_inks[i]->paint(painter, BoxPainter::roundedPath(m_rects[i], CornerRadii::all(radius)), InkRipple::splashColor(s)); });
    const QColor white = s.onPrimary;
    // Runs the two fades in opposite directions: at 0 the old option still has the selected
    // colour, and at 1 it has the ordinary one while the new option has taken over.
    const qreal t = m_textFade.value();
    for (int i = 0; i < m_rects.size(); ++i) {
        QColor color = s.textTertiary;
        if (i == m_selected)
            color = lerpColor(s.textTertiary, white, t);
        else if (i == m_previousSelected)
            color = lerpColor(white, s.textTertiary, t);
        scaled(i, [&] { CMultiToggleButtonInner::paintContent(painter, m_rects[i], textAt(i), iconAt(i), color); });
    }
}

} // namespace tovrik_ui
