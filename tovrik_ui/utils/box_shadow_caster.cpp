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
    Layer(BoxShadowCaster *caster, QWidget *host) : QWidget(host), caster_(caster)
    {
        setObjectName(QStringLiteral("boxShadowLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Config config = caster_->config_();
        if (config.shadows.isEmpty() || !parentWidget())
            return;
        QPainter painter(this);
        painter.translate(QPointF(caster_->target_->mapTo(parentWidget(), QPoint(0, 0)) - pos()));
        BoxPainter::paintShadows(painter, config.box, config.radii, config.shadows);
    }

private:
    BoxShadowCaster *caster_;
};

BoxShadowCaster::BoxShadowCaster(QWidget *target, std::function<Config()> config) : target_(target), config_(std::move(config))
{
    resolve();
}

BoxShadowCaster::~BoxShadowCaster()
{
    watchChain(false);
    delete layer_;
}

void BoxShadowCaster::letShadowsThrough(QWidget *container) { container->setProperty(passThroughProperty, true); }

bool BoxShadowCaster::passesShadows(const QWidget *w)
{
    if (w->isWindow() || w->graphicsEffect() || w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
        return false;
    return w->property(passThroughProperty).toBool() || w->metaObject() == &QWidget::staticMetaObject;
}

QWidget *BoxShadowCaster::layer() const { return layer_; }

void BoxShadowCaster::watchChain(bool watch)
{
    for (const QPointer<QWidget> &w : chain_) {
        if (w)
            watch ? w->installEventFilter(this) : w->removeEventFilter(this);
    }
    if (!watch)
        chain_.clear();
}

void BoxShadowCaster::resolve()
{
    watchChain(false);
    chain_ = {target_};
    QWidget *branch = target_;
    QWidget *host = target_->isWindow() ? nullptr : target_->parentWidget();
    // A splitter takes every child widget in as a pane, so the layer never lives in one; it
    // paints nothing behind its panes, so their shadows may pass it.
    while (host && host->parentWidget() && (passesShadows(host) || qobject_cast<QSplitter *>(host))) {
        chain_.append(host);
        branch = host;
        host = host->parentWidget();
    }
    branch_ = branch;
    host_ = host;
    if (host)
        chain_.append(host); // watched for a new parent only: it may then let shadows through
    watchChain(true);
    if (!host) {
        if (layer_)
            layer_->hide();
        return;
    }
    if (!layer_)
        layer_ = new Layer(this, host);
    else if (layer_->parentWidget() != host)
        layer_->setParent(host);
    layer_->stackUnder(branch);
    sync();
}

void BoxShadowCaster::sync()
{
    if (!layer_ || !layer_->parentWidget())
        return;
    QWidget *host = layer_->parentWidget();
    if (!target_->isVisibleTo(host)) {
        layer_->hide();
        return;
    }
    const QRectF box = config_().box.translated(target_->mapTo(host, QPoint(0, 0)));
    layer_->setGeometry(box.toAlignedRect().adjusted(-reach, -reach, reach, reach));
    layer_->show();
    layer_->update();
}

void BoxShadowCaster::refresh() { sync(); }

bool BoxShadowCaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && event->type() != QEvent::ParentChange)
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
        if (watched == branch_ && layer_ && layer_->parentWidget() == branch_->parentWidget())
            layer_->stackUnder(branch_);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovrik_ui
