/*
 * Covers the window with a dimmed layer and shows the menu's actions on a panel above it. The
 * constructor builds a tile for each action, places the panel, takes the focus and starts the
 * opening animation, whose values drive showProgress(). A tapped tile, a click on the barrier and
 * Escape all end in close(), which reports to the owner before running an action. The panel is
 * larger than its card by shadowMargin on each side, so geometry must convert between the two.
 */
#include "tovrik_ui/components/context_menu/context_menu_layer.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/components/tiles/icon_square.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tovrik_ui {

namespace {
constexpr qreal cardRadius = 12;

// The panel: the card with its shadow (painted in the room around it) and the actions on it.
class ContextMenuPanel : public KitWidget {
public:
    using KitWidget::KitWidget;

    QRect card() const { return rect().adjusted(ContextMenuLayer::shadowMargin, ContextMenuLayer::shadowMargin,
                                                -ContextMenuLayer::shadowMargin, -ContextMenuLayer::shadowMargin); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const CSurface::Look look = CSurface::resolve(scheme(), CSurfaceType::card);
        BoxPainter::paintShadows(painter, QRectF(card()), CornerRadii::all(cardRadius), look.shadows);
        BoxPainter::paintBox(painter, QRectF(card()), CornerRadii::all(cardRadius), look.fill, look.border, CSurface::borderWidth);
    }
};
} // namespace

ContextMenuLayer::ContextMenuLayer(const QList<CContextMenuItem> &items, QRect anchor, QWidget *window,
                                   std::function<void()> onClosed)
    : KitWidget(window), m_anchor(anchor), m_open(CContextMenu::openMs, curves::easeOutCubic), m_onClosed(std::move(onClosed))
{
    setObjectName(QStringLiteral("contextMenuLayer"));
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new ContextMenuPanel(this);
    m_panel->setObjectName(QStringLiteral("contextMenuPanel"));
    for (const CContextMenuItem &item : items) {
        COptionTile::Options options;
        options.leading = new IconGlyph(item.icon, 24, [](const CustomColorScheme &s) { return s.textPrimary; });
        // The lambda keeps its own copy of the action, so the tile does not depend on the caller's
        // list.
        options.onTap = [this, onTap = item.onTap] { close(onTap); };
        auto *tile = new COptionTile(item.title, std::move(options), m_panel);
        tile->setFocusPolicy(Qt::StrongFocus);
        m_tiles.append(tile);
    }
    // The layer is a plain child of the window, so it watches the window's resizes to keep
    // covering it.
    window->installEventFilter(this);
    connect(&m_open, &TimedAnimation::valueChanged, this, &ContextMenuLayer::showProgress);
    place();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
    m_open.start();
    // Puts the panel in its starting state, 95 % size, without waiting for the first animation
    // signal.
    showProgress(0);
}

QRect ContextMenuLayer::placeCard(QSize size, QRect anchor, QRect window)
{
    // QRect::bottom() is top + height - 1, hence the + 1. An anchor at (100, 200) of 80 × 40 hangs
    // a 120 × 100 card at (20, 240); in a window 300 high that does not fit, so the card goes to
    // (100, 100).
    const QPoint hang(anchor.left() + anchor.width() / 2, anchor.bottom() + 1);
    const QRect below(hang.x() - size.width(), hang.y(), size.width(), size.height());
    if (window.contains(below))
        return below;
    return {anchor.left(), anchor.top() - size.height(), size.width(), size.height()};
}

QRect ContextMenuLayer::cardRect() const
{
    return QRect(m_panel->pos() + QPoint(shadowMargin, shadowMargin), m_panel->size() - QSize(2 * shadowMargin, 2 * shadowMargin));
}

void ContextMenuLayer::place()
{
    // Must come first: rect() is read below as the space the card has to fit in.
    setGeometry(parentWidget()->rect());
    // As wide as the widest action; the actions stacked inside the card's border.
    const int border = static_cast<int>(CSurface::borderWidth);
    int width = 0, height = 0;
    for (COptionTile *tile : std::as_const(m_tiles)) {
        width = std::max(width, tile->sizeHint().width());
        height += tile->sizeHint().height();
    }
    int y = shadowMargin + border;
    for (COptionTile *tile : std::as_const(m_tiles)) {
        const int h = tile->sizeHint().height();
        tile->setGeometry(shadowMargin + border, y, width, h);
        y += h;
    }
    const QRect card = placeCard(QSize(width + 2 * border, height + 2 * border), m_anchor, rect());
    m_panel->setGeometry(card.adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin));
}

void ContextMenuLayer::showProgress(qreal t)
{
    // Once the opening has finished the effect is removed, so the panel paints directly again.
    if (t >= 1 && m_open.progress() >= 1) {
        m_panel->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<TransformEffect *>(m_panel->graphicsEffect());
    if (!effect) {
        effect = new TransformEffect(m_panel);
        m_panel->setGraphicsEffect(effect);
    }
    // Grown about the card's top right corner: the scaling about the centre, moved back.
    const qreal scale = 0.95 + 0.05 * t;
    // For a panel of 248 × 160 the pivot is (224, 24) and the centre (124, 80). At scale 0.95 the
    // shift is (5, -2.8), which brings the scaled corner back to (224, 24).
    const QPointF pivot(m_panel->width() - shadowMargin, shadowMargin);
    const QPointF centre(m_panel->width() / 2.0, m_panel->height() / 2.0);
    effect->setTransform({t, scale, (pivot - centre) * (1 - scale)});
}

void ContextMenuLayer::close(const std::function<void()> &then)
{
    // The layer lives on until the event loop deletes it, so a second call must not report or run
    // an action again.
    if (m_closed)
        return;
    m_closed = true;
    hide();
    // Deferred because a tile's own tap handler may be running and may hold the action passed as
    // `then`.
    deleteLater();
    // The owner is told first, so an action that opens the menu again finds it closed.
    if (m_onClosed)
        m_onClosed();
    if (then)
        then();
}

bool ContextMenuLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return KitWidget::eventFilter(watched, event);
}

void ContextMenuLayer::paintEvent(QPaintEvent *)
{
    // The barrier is at full strength from the moment the menu opens.
    QPainter(this).fillRect(rect(), scheme().overlay);
}

void ContextMenuLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_barrierPressed = event->button() == Qt::LeftButton;
}

void ContextMenuLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Closes only when the press also began on the barrier; a release alone does nothing.
    if (m_barrierPressed && event->button() == Qt::LeftButton)
        close();
    m_barrierPressed = false;
}

void ContextMenuLayer::keyPressEvent(QKeyEvent *event)
{
    // Every key that reaches the layer stops here, so none passes on to the window behind the
    // menu.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        close();
}

} // namespace tovrik_ui
