/*
 * Draws a widget's shadows on a separate layer widget that lies in an ancestor, directly below the
 * branch holding the target. resolve() climbs from the target to pick that ancestor, installs
 * event filters along the way and attaches the layer; sync() then fits the layer to the target's
 * box. Filtered events lead back to one of the two: a new parent resolves again, while moves,
 * resizes and visibility changes only sync.
 */
#include "tovrik_ui/utils/box_shadow_caster.h"

#include <QEvent>
#include <QPainter>
#include <QSplitter>
#include <QWidget>

namespace tovrik_ui {

namespace {
const char *const passThroughProperty = "tovrikUiShadowsPassThrough";
} // namespace

class BoxShadowCaster::Layer : public QWidget {
public:
    Layer(BoxShadowCaster *caster, QWidget *host) : QWidget(host), m_caster(caster)
    {
        setObjectName(QStringLiteral("boxShadowLayer"));
        // The layer extends past the box over neighbouring areas of the host, so it must not take
        // their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Config config = m_caster->m_config();
        if (config.shadows.isEmpty() || !parentWidget())
            return;
        QPainter painter(this);
        // Moves the origin to the target's top left corner, since config.box is in target
        // coordinates. With the target at (100, 50) and a box starting at (0, 0), the layer sits
        // at (60, 10) and the shift is (40, 40).
        painter.translate(QPointF(m_caster->m_target->mapTo(parentWidget(), QPoint(0, 0)) - pos()));
        BoxPainter::paintShadows(painter, config.box, config.radii, config.shadows);
    }

private:
    BoxShadowCaster *m_caster;
};

BoxShadowCaster::BoxShadowCaster(QWidget *target, std::function<Config()> config) : m_target(target), m_config(std::move(config))
{
    resolve();
}

BoxShadowCaster::~BoxShadowCaster()
{
    watchChain(false);
    // The QPointer is already null if the host destroyed the layer first, and deleting null does
    // nothing.
    delete m_layer;
}

// The mark is read only while resolve() climbs, so setting it does not move an existing layer by
// itself.
void BoxShadowCaster::letShadowsThrough(QWidget *container) { container->setProperty(passThroughProperty, true); }

// The refusals come first, so even a marked container stops the climb if it is a window, has an
// effect or fills its background. The metaobject test accepts exact QWidgets, not subclasses that
// declare Q_OBJECT.
bool BoxShadowCaster::passesShadows(const QWidget *w)
{
    if (w->isWindow() || w->graphicsEffect() || w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
        return false;
    return w->property(passThroughProperty).toBool() || w->metaObject() == &QWidget::staticMetaObject;
}

QWidget *BoxShadowCaster::layer() const { return m_layer; }

void BoxShadowCaster::watchChain(bool watch)
{
    for (const QPointer<QWidget> &w : m_chain) {
        if (w)
            watch ? w->installEventFilter(this) : w->removeEventFilter(this);
    }
    if (!watch)
        m_chain.clear();
}

void BoxShadowCaster::resolve()
{
    // Has to precede the new chain, or the filters would stay on widgets no longer listed.
    watchChain(false);
    m_chain = {m_target};
    QWidget *branch = m_target;
    QWidget *host = m_target->isWindow() ? nullptr : m_target->parentWidget();
    // A splitter takes every child widget in as a pane, so the layer never lives in one; it
    // paints nothing behind its panes, so their shadows may pass it.
    while (host && host->parentWidget() && (passesShadows(host) || qobject_cast<QSplitter *>(host))) {
        // For a target in a plain row inside a panel that does not pass shadows, the row joins the
        // chain and becomes the branch, and the panel becomes the host.
        m_chain.append(host);
        branch = host;
        host = host->parentWidget();
    }
    m_branch = branch;
    m_host = host;
    if (host)
        m_chain.append(host); // watched for a new parent only: it may then let shadows through
    watchChain(true);
    if (!host) {
        if (m_layer)
            m_layer->hide();
        return;
    }
    if (!m_layer)
        m_layer = new Layer(this, host);
    else if (m_layer->parentWidget() != host)
        m_layer->setParent(host);
    // Stacking works only between siblings, so the layer must have the host as parent by now.
    // Reparenting also hides a widget; sync() shows it again.
    m_layer->stackUnder(branch);
    sync();
}

void BoxShadowCaster::sync()
{
    if (!m_layer || !m_layer->parentWidget())
        return;
    QWidget *host = m_layer->parentWidget();
    // Visibility is judged relative to the host, so the layer can be prepared before the window
    // itself is shown.
    if (!m_target->isVisibleTo(host)) {
        m_layer->hide();
        return;
    }
    const QRectF box = m_config().box.translated(m_target->mapTo(host, QPoint(0, 0)));
    // Fractional boxes round outwards first: x from 10.5 to 110.5 becomes 10 to 111, then -30 to
    // 151 with the reach.
    m_layer->setGeometry(box.toAlignedRect().adjusted(-reach, -reach, reach, reach));
    m_layer->show();
    m_layer->update();
}

void BoxShadowCaster::refresh() { sync(); }

bool BoxShadowCaster::eventFilter(QObject *watched, QEvent *event)
{
    // The layer is placed in host coordinates, so the host's own moves and resizes do not affect
    // it.
    if (watched == m_host && event->type() != QEvent::ParentChange)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ParentChange:
        resolve();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        sync();
        break;
    case QEvent::ZOrderChange:
        // Raising or lowering the branch leaves the layer at its old depth, so it is put back
        // directly underneath.
        if (watched == m_branch && m_layer && m_layer->parentWidget() == m_branch->parentWidget())
            m_layer->stackUnder(m_branch);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovrik_ui
