#pragma once

#include "tovrik_ui/utils/box_painter.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tovrik_ui {

// Casts the box shadows of a widget that paints a rounded box, without changing its size or the
// layout around it. Shadows reach beyond the widget, where the widget itself cannot paint, so
// they are drawn by a small layer widget placed just below the widget's branch in the nearest
// ancestor that can show them: it climbs over containers that paint nothing under their
// children (plain QWidgets and containers marked with letShadowsThrough()), so a card in a
// zero-margin row is not cut off by the row. The layer follows the widget's geometry,
// visibility, parent and stacking, and asks for the shadows at every paint, so a theme change
// (the dark scheme has none) shows at once.
//
// Own it as a member of the casting widget, declared after anything the config reads, so it is
// gone before the widget is torn down.
class BoxShadowCaster : public QObject {
    Q_OBJECT
public:
    struct Config {
        QRectF box; // in the casting widget's coordinates
        CornerRadii radii;
        QList<BoxShadow> shadows;
    };
    // How far the layer reaches beyond the box: the kit's largest shadow (blur 16, offset 5).
    static constexpr int reach = 40;

    BoxShadowCaster(QWidget *target, std::function<Config()> config);
    ~BoxShadowCaster() override;

    // Marks a container that paints nothing under its children, so shadows of widgets inside it
    // may be drawn past its edges.
    static void letShadowsThrough(QWidget *container);

    // Re-reads the config: call after a change of the box, its radius or its shadows.
    void refresh();
    // The layer that draws the shadows (absent while the widget has no parent).
    QWidget *layer() const;
    Config config() const { return m_config(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Layer;
    friend class Layer;

    static bool passesShadows(const QWidget *widget);
    void resolve();
    void sync();
    void watchChain(bool watch);

    QWidget *m_target;
    std::function<Config()> m_config;
    QPointer<Layer> m_layer;
    QPointer<QWidget> m_host; // the layer's parent
    QPointer<QWidget> m_branch; // the host's child that holds the target
    QList<QPointer<QWidget>> m_chain; // the target, the containers between it and the host, the host
};

} // namespace tovrik_ui
