/*
 * Builds the small widget arrangements that gallery sections are put together from: gaps, rows,
 * wrapping rows, a card frame and a bare icon. The functions keep no state between calls; each
 * hands back a widget for the caller to place in a layout. leftAligned is rowOf with a single
 * widget, and iconGlyph hides its widget class behind a plain QWidget pointer.
 */
#include "tovrik/presentation/pages/components/gallery_layout.h"

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik::gallery_layout {

namespace {

class IconGlyph : public tovrik_ui::KitWidget {
public:
    IconGlyph(tovrik_ui::IconData icon, int size, std::function<QColor(const tovrik_ui::CustomColorScheme &)> color)
        : m_icon(icon), m_size(size), m_color(std::move(color))
    {
        setFixedSize(size, size);
    }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    // The colour function runs at each paint with the current scheme, so a repaint after a scheme
    // change picks up the new colour without a new glyph.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        tovrik_ui::IconPainter::paint(painter, QRectF(rect()), m_icon, m_size, m_color(scheme()));
    }

private:
    tovrik_ui::IconData m_icon;
    int m_size;
    std::function<QColor(const tovrik_ui::CustomColorScheme &)> m_color;
};

} // namespace

QWidget *gapBox(int height)
{
    auto *box = new QWidget;
    box->setFixedHeight(height);
    return box;
}

QWidget *rowOf(const QList<QWidget *> &widgets, int spacing, bool equalWidths)
{
    QList<tovrik_ui::LayoutItem> items;
    // A factor of 1 for each widget splits the width evenly; with 0, the stretch added below takes
    // the spare width and keeps the widgets at the start.
    for (QWidget *w : widgets)
        items << tovrik_ui::grow(w, equalWidths ? 1 : 0);
    if (!equalWidths)
        items << tovrik_ui::stretch();
    return tovrik_ui::Row(items).spacing(spacing).widget();
}

QWidget *wrapOf(const QList<QWidget *> &widgets, int spacing, int runSpacing)
{
    auto *box = new QWidget;
    auto *layout = new tovrik_ui::WrapLayout(spacing, box);
    layout->setRunSpacing(runSpacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return box;
}

QWidget *leftAligned(QWidget *widget) { return rowOf({widget}, 0, false); }

QWidget *framed(QWidget *sample)
{
    auto *surface = new tovrik_ui::CSurface(tovrik_ui::CSurfaceType::card, sample);
    surface->setPadding(QMargins(16, 16, 16, 16));
    return surface;
}

QWidget *iconGlyph(tovrik_ui::IconData icon, int size, std::function<QColor(const tovrik_ui::CustomColorScheme &)> color)
{
    return new IconGlyph(icon, size, std::move(color));
}

} // namespace tovrik::gallery_layout
