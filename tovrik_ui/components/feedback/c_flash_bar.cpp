/*
 * Shows a sliding notice in a window and reports when it has closed. The timer, the close button
 * and a swipe all end in the controller's dismiss(), which plays the exit, finishes the promise
 * and then deletes the bar together with its controller. The slide value drives both opacity and
 * position through place(), which also adds the drag offset. Measuring, painting and hit testing
 * share one cached layout from layoutFor(). Event filters on the window and its children bring the
 * bars back on top when something else is added, shown or restacked.
 */
#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
// Shared by the bars of all windows; only the relative order of the numbers matters.
quint64 shownBars = 0;
constexpr int margin = 16;
constexpr qreal stripe = 5, padLeft = 16, padRight = 8, padV = 12, iconSize = 24, iconGap = 12;
constexpr qreal closeIcon = 20, closeBox = 36, titleGap = 4, chipSpacing = 12, chipRunSpacing = 4;
} // namespace

QColor flashBarAccent(CFlashBarType type, const CustomColorScheme &scheme)
{
    switch (type) {
    case CFlashBarType::info: return scheme.info;
    case CFlashBarType::success: return scheme.success;
    case CFlashBarType::warning: return scheme.warning;
    case CFlashBarType::error: return scheme.error;
    }
    // Reached only for a value outside the enumerators.
    return scheme.info;
}

// ---- controller ----

CFlashBarController::CFlashBarController(CFlashBar *bar, qint64 durationMs) : QObject(bar), m_bar(bar)
{
    // If the window is destroyed before the exit ends, the controller goes with it and QPromise's
    // destructor cancels the unfinished future.
    m_promise.start();
    m_timer = AnimationClock::current()->singleShot(durationMs, this, [this] { dismiss(); });
}

void CFlashBarController::dismiss()
{
    // The timer, the close button and a swipe can each ask for this; only the first request starts
    // an exit.
    if (m_closing)
        return;
    m_closing = true;
    if (m_timer)
        m_timer->cancel();
    if (!m_bar) {
        m_promise.finish();
        return;
    }
    // The bar owns this controller: complete the result before the bar goes.
    m_bar->playExit([this] {
        m_promise.finish();
        m_bar->hide();
        // Deferred because this callback runs inside the finished signal of m_slide, a member of
        // the bar. Deleting the bar here would destroy the sender during its own signal.
        m_bar->deleteLater();
    });
}

void CFlashBarController::restart(qint64 durationMs)
{
    if (m_closing)
        return;
    if (m_timer)
        m_timer->cancel();
    m_timer = AnimationClock::current()->singleShot(durationMs, this, [this] { dismiss(); });
}

// ---- bar ----

struct CFlashBar::Geometry {
    // Width, scheme and texts are the key that layoutFor() compares; the other fields are the
    // result, in the bar's own coordinates.
    qreal width = -1;
    const CustomColorScheme *scheme = nullptr;
    TextTable texts;
    qreal height = 0;
    // Icon, title and message stay null when the bar lacks that part, and painting and line
    // counting test for that.
    QRectF icon, title, message, close;
    // Parallel to chipTexts: entry i of one belongs to entry i of the other.
    QList<QRectF> chips;
    TextBlock titleText, messageText;
    QList<TextBlock> chipTexts;
};

QRect CFlashBar::placement(int windowWidth, int height)
{
    if (windowWidth >= 600) {
        const int width = std::min(400, windowWidth - 2 * margin);
        return {windowWidth - margin - width, margin, width, height};
    }
    // A 360 wide window gives a 328 wide bar; the lower bound keeps windows narrower than both
    // margins from giving a negative width.
    return {margin, margin, std::max(0, windowWidth - 2 * margin), height};
}

CFlashBar::CFlashBar(const Config &config, QWidget *window)
    : KitWidget(window), m_config(config), m_slide(250, curves::easeOutCubic), m_sequence(++shownBars),
      m_shownAt(AnimationClock::current()->now())
{
    window->installEventFilter(this);
    // Watch what else lies in the window, to come back on top when it is shown or raised.
    for (QWidget *sibling : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (sibling != this)
            sibling->installEventFilter(this);
    }
    connect(&m_slide, &TimedAnimation::valueChanged, this, &CFlashBar::place);
    connect(&m_slide, &TimedAnimation::finished, this, [this] {
        // The entry slide emits finished too; m_exiting tells the two apart.
        if (m_exiting && m_exitDone) {
            auto done = std::move(m_exitDone);
            done();
        }
    });
    // Only the pulse needs a repaint on every tick, so a bar without an icon is not connected.
    if (!m_config.icon.isNull())
        connect(AnimationClock::current(), &AnimationClock::tick, this, qOverload<>(&QWidget::update));
    place();
}

// The reference stays valid until the layout is replaced, by a call with another width, scheme or
// texts or by setContent(). Do not hold it across those.
const CFlashBar::Geometry &CFlashBar::layoutFor(qreal width) const
{
    const CustomColorScheme &s = scheme();
    const TextTable &t = texts();
    // The scheme is compared by address, the texts by value.
    if (m_geometry && m_geometry->width == width && m_geometry->scheme == &s && m_geometry->texts == t)
        return *m_geometry;
    auto g = std::make_shared<Geometry>();
    g->width = width;
    g->scheme = &s;
    g->texts = t;
    g->close = QRectF(width - padRight - closeBox, padV - 6, closeBox, closeBox);
    qreal left = stripe + padLeft;
    if (!m_config.icon.isNull()) {
        g->icon = QRectF(left, padV, iconSize, iconSize);
        left += iconSize + iconGap;
    }
    const qreal right = g->close.left() - 4;
    // At width 400 with an icon, the column runs from 57 to 352, so it is 295 wide; without one it
    // starts at 21. The minimum of 1 keeps the wrapping width positive in very narrow bars.
    const qreal columnWidth = std::max<qreal>(1, right - left);
    qreal y = padV;
    const QString title = textOf(m_config.title);
    if (!title.isEmpty()) {
        g->titleText.setText(title, s.textStyles.bold16Primary());
        const qreal h = g->titleText.heightForWidth(columnWidth);
        g->title = QRectF(left, y, columnWidth, h);
        y += h + titleGap;
    }
    const QString content = textOf(m_config.content);
    // A plain bar keeps its message block even when the text is empty; a rich bar drops an empty
    // message, and its chips move up.
    if (!isRich() || !content.isEmpty()) {
        g->messageText.setText(content, s.textStyles.regular14Secondary());
        const qreal h = g->messageText.heightForWidth(columnWidth);
        g->message = QRectF(left, y, columnWidth, h);
        y += h + (isRich() ? 8 : 0);
    }
    if (isRich()) {
        qreal x = 0, rowHeight = 0;
        for (const CFlashBarDetail &d : m_config.details) {
            TextBlock chip;
            chip.setRuns({{textOf(d.label) + QStringLiteral(": "), s.textStyles.regular14Tertiary()},
                          {textOf(d.value), s.textStyles.bold14Primary()}});
            const QSizeF size = chip.lineSize();
            const qreal w = std::min(size.width(), columnWidth);
            // Chips flow like words. In a 295 column, widths 120, 100 and 90 start at 0, 132 and
            // 244; the third would end at 334, so it opens a new row. Testing x > 0 keeps a chip
            // as wide as the column from leaving an empty row before it.
            if (x > 0 && x + w > columnWidth) {
                x = 0;
                y += rowHeight + chipRunSpacing;
                rowHeight = 0;
            }
            g->chips.append(QRectF(left + x, y, w, size.height()));
            g->chipTexts.append(chip);
            x += w + chipSpacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        // The loop adds a row's height only when it wraps, so the last row is added here.
        y += rowHeight;
    }
    // The close box ends at 42, so the bar is at least 48 high even with one short line. Rounding
    // up lets heightForWidth() convert to int without cutting anything off.
    g->height = std::ceil(std::max({y + padV, g->close.bottom() + 6, m_config.icon.isNull() ? 0.0 : iconSize + 2 * padV}));
    m_geometry = g;
    return *m_geometry;
}

int CFlashBar::heightForWidth(int width) const { return static_cast<int>(layoutFor(width).height); }

QSize CFlashBar::sizeHint() const { return {400, heightForWidth(400)}; }

void CFlashBar::setContent(const UiText &content)
{
    m_config.content = content;
    // The content is not part of the cache key, so the old layout would otherwise be reused.
    m_geometry.reset();
    place();
}

int CFlashBar::lineCount() const
{
    const Geometry &g = layoutFor(width());
    int lines = 0;
    if (!g.title.isNull())
        lines += g.titleText.lineCount(g.title.width());
    if (!g.message.isNull())
        lines += g.messageText.lineCount(g.message.width());
    return lines;
}

QRectF CFlashBar::closeRect() const { return layoutFor(width()).close; }

QRectF CFlashBar::titleRect() const { return layoutFor(width()).title; }

QRectF CFlashBar::messageRect() const { return layoutFor(width()).message; }

const TextBlock &CFlashBar::messageBlock() const { return layoutFor(width()).messageText; }

qreal CFlashBar::iconOpacity() const
{
    // A 2000 ms triangle wave: at 500 ms t is 0.5 and the opacity 0.7, at 1000 ms it is 0.4, and
    // at 1500 ms it is 0.7 again.
    const qint64 phase = (AnimationClock::current()->now() - m_shownAt) % 2000;
    const qreal t = phase < 1000 ? phase / 1000.0 : (2000 - phase) / 1000.0;
    return 1.0 - 0.6 * t;
}

// The exit scales down from where it began: a bar closed at 0.6 is at 0.3 when the slide value
// reaches 0.5.
qreal CFlashBar::opacity() const { return m_exiting ? m_exitFrom * (1 - m_slide.value()) : m_slide.value(); }

void CFlashBar::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    QRect target = placement(window->width(), 0);
    // The height depends on the wrapped text, so the width has to be settled first.
    target.setHeight(heightForWidth(target.width()));
    // Entry and exit slide between above the top edge and the resting place; a drag moves the
    // bar with the pointer.
    const qreal shown = opacity();
    const int hiddenY = -target.height();
    // For a bar 60 high, shown 0 puts the top at -60, 0.5 at -22 and 1 at 16.
    target.moveTop(qRound(hiddenY + (target.top() - hiddenY) * shown));
    // A swipe leaves m_drag set, so the exit continues from where the bar was dropped.
    target.translate(m_drag.toPoint());
    setGeometry(target);
    update();
}

void CFlashBar::playEntry()
{
    show();
    raise();
    m_slide.start();
}

void CFlashBar::playExit(std::function<void()> done)
{
    // A bar closed while it still slides in leaves from where it is.
    m_exitFrom = opacity();
    // Set after opacity() was read above, because this flag switches opacity() to the exit
    // formula.
    m_exiting = true;
    m_exitDone = std::move(done);
    m_slide.setDuration(200);
    m_slide.setCurve(curves::easeInCubic);
    m_slide.start();
}

bool CFlashBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        // Another language may take another number of lines.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LanguageChange) {
            place();
        } else if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child != this && child->isWidgetType()) {
                // Later show and restacking events of the newcomer then arrive here as well.
                child->installEventFilter(this);
                scheduleRaise();
            }
        }
    } else if ((event->type() == QEvent::ZOrderChange || event->type() == QEvent::Show) && !qobject_cast<CFlashBar *>(watched)) {
        // Other bars are left out because raising them changes their stacking too; reacting to
        // that would make the bars schedule each other endlessly.
        scheduleRaise();
    }
    return QWidget::eventFilter(watched, event);
}

void CFlashBar::scheduleRaise()
{
    // Several events before the queued call runs lead to a single restacking.
    if (m_raisePending)
        return;
    m_raisePending = true;
    // After the newcomer has placed itself (an overlay raises itself once it is built).
    QMetaObject::invokeMethod(this, [this] {
        m_raisePending = false;
        QWidget *window = parentWidget();
        if (!window)
            return;
        QList<CFlashBar *> bars = window->findChildren<CFlashBar *>(QString(), Qt::FindDirectChildrenOnly);
        // Raising in ascending order leaves the newest bar on top.
        std::sort(bars.begin(), bars.end(), [](const CFlashBar *a, const CFlashBar *b) { return a->m_sequence < b->m_sequence; });
        for (CFlashBar *bar : bars)
            bar->raise();
    }, Qt::QueuedConnection);
}

void CFlashBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressOnClose = closeRect().contains(event->position());
    m_dragging = !m_pressOnClose;
    // Global, because the bar moves under the pointer and local positions would shift with it.
    m_dragStart = event->globalPosition();
}

void CFlashBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The larger axis wins: (30, -10) moves the bar by (30, 0), (5, -40) by (0, -40), and (5, 40)
    // not at all.
    const QPointF d = event->globalPosition() - m_dragStart;
    // Sideways in either direction, vertically only back towards the top edge.
    m_drag = std::abs(d.x()) > std::abs(d.y()) ? QPointF(d.x(), 0) : QPointF(0, std::min<qreal>(0, d.y()));
    place();
}

void CFlashBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressOnClose) {
        m_pressOnClose = false;
        // The button acts on release, so moving off it before letting go cancels the press.
        if (closeRect().contains(event->position()) && m_controller)
            m_controller->dismiss();
        return;
    }
    if (!m_dragging)
        return;
    m_dragging = false;
    // A 400 wide bar must be dragged more than 133 sideways, a 60 high one more than 30 upwards;
    // anything less snaps back.
    const bool swiped = std::abs(m_drag.x()) > width() / 3.0 || -m_drag.y() > height() / 2.0;
    if (swiped && m_controller) {
        m_controller->dismiss();
    } else {
        m_drag = {};
        place();
    }
}

void CFlashBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const CustomColorScheme &s = scheme();
    const QColor accent = flashBarAccent(m_config.type, s);
    const QPainterPath shape = BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(12));
    painter.fillPath(shape, s.surfaceCard);
    painter.save();
    // Clipping makes the straight stripe follow the rounded left corners.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, stripe, height()), accent);
    painter.restore();
    BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(12), Qt::transparent, s.border, 1);

    const Geometry &g = layoutFor(width());
    if (!m_config.icon.isNull()) {
        painter.save();
        // setOpacity() replaces the current value, so the pulse is multiplied by the slide's fade.
        painter.setOpacity(painter.opacity() * iconOpacity());
        IconPainter::paint(painter, g.icon, m_config.icon, iconSize, accent);
        painter.restore();
    }
    if (!g.title.isNull())
        g.titleText.paintWrapped(painter, g.title);
    if (!g.message.isNull())
        g.messageText.paintWrapped(painter, g.message);
    for (int i = 0; i < g.chips.size(); ++i)
        g.chipTexts[i].paintLine(painter, g.chips[i]);
    IconPainter::paint(painter, g.close, CIcons::close, closeIcon, s.textTertiary);
}

} // namespace tovrik_ui
