/*
 * Follows the selected item and swaps in a fresh child view for each new selection, cross-fading
 * from the old view. Each selection goes through show(), which turns the current view into the
 * outgoing one and starts the fade; applyFade() then sets both opacities on every tick and
 * endFade() drops the old view. At most two views exist at a time, and no layout holds them, so
 * they are placed by hand.
 */
#include "tovrik/presentation/pages/items/detail_panel/desktop_item_detail_panel.h"

#include "tovrik/presentation/pages/items/detail_panel/detail_panel_empty_state.h"
#include "tovrik/presentation/pages/items/detail_panel/detail_panel_item_details.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;

namespace {
// Reuses the widget's opacity effect, or installs one on first use; the widget owns it, and a null
// widget is ignored so that either side of a fade may be absent.
void setOpacity(QWidget *widget, qreal opacity)
{
    if (!widget)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}
} // namespace

DesktopItemDetailPanel::DesktopItemDetailPanel(QWidget *parent)
    : KitWidget(parent), m_fade(new TimedAnimation(crossFadeMs, curves::linear, this))
{
    setObjectName(QStringLiteral("desktopItemDetailPanel"));
    setFixedWidth(panelWidth);
    connect(m_fade, &TimedAnimation::valueChanged, this, &DesktopItemDetailPanel::applyFade);
    connect(m_fade, &TimedAnimation::finished, this, &DesktopItemDetailPanel::endFade);
    ConsumerView::bind(this, [this](ViewRef &ref) {
        ref.listen(selectedItemProvider, [this](const std::optional<QString> &itemId) { show(itemId); }, {.fireImmediately = true});
    });
}

DesktopItemDetailPanel::~DesktopItemDetailPanel() = default;

void DesktopItemDetailPanel::show(const std::optional<QString> &itemId)
{
    // Needed beside m_shownId, which starts as none and so equals "no selection": without the
    // flag, the first empty state would never be built.
    const bool first = !m_showsContent;
    if (!first && m_shownId == itemId)
        return;
    m_showsContent = true;
    m_shownId = itemId;

    if (m_outgoing)
        delete m_outgoing; // a fade still running: its outgoing view goes at once
    m_outgoing = m_current;
    // The two view classes are different pointer types, so both are cast to give the conditional
    // one type.
    QWidget *incoming = itemId ? static_cast<QWidget *>(new DetailPanelItemDetails(*itemId, this))
                               : static_cast<QWidget *>(new DetailPanelEmptyState(this));
    m_current = incoming;
    incoming->setGeometry(contentRect());
    if (first) {
        incoming->show();
        return;
    }
    // Set before show(), so the new view never flashes at full opacity.
    applyFade(0);
    incoming->show();
    m_fade->start();
}

void DesktopItemDetailPanel::applyFade(qreal value)
{
    // The two opacities add up to 1: at 0.25 the new view has 0.25 and the old one 0.75.
    setOpacity(m_current, value);
    setOpacity(m_outgoing, 1 - value);
}

void DesktopItemDetailPanel::endFade()
{
    delete m_outgoing;
    if (m_current)
        m_current->setGraphicsEffect(nullptr); // nothing carries an effect at rest
}

QRect DesktopItemDetailPanel::contentRect() const
{
    // Leaves the leftmost pixel column to the divider: at a width of 494 the content starts at x =
    // 1 and is 493 wide.
    return rect().adjusted(1, 0, 0, 0);
}

void DesktopItemDetailPanel::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The outgoing view is resized too, so both stay aligned when a resize falls within a fade.
    for (QWidget *view : {m_current.data(), m_outgoing.data()})
        if (view)
            view->setGeometry(contentRect());
}

void DesktopItemDetailPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CustomColorScheme &s = scheme();
    painter.fillRect(rect(), s.surfaceElevated);
    painter.fillRect(QRect(0, 0, 1, height()), s.divider);
    painter.fillRect(contentRect(), s.sheetBackground);
}

} // namespace tovrik
