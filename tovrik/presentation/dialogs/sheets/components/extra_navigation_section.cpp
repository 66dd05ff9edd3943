/*
 * Builds the whole section once, in the constructor: a tile for each entry, the tiles in a column
 * on one surface, and the heading above it. The entry list is not kept, so later changes to it do
 * not reach the section. Each tile gets its own EntryIcon, which keeps only the accent's name and
 * looks up the colour whenever it paints.
 */
#include "tovrik/presentation/dialogs/sheets/components/extra_navigation_section.h"

#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik {

namespace {

// The entry's icon on a tint of its accent, drawn in the accent itself (the gray accent is the
// scheme's, so the colours are read when painting).
class EntryIcon : public tovrik_ui::CColoredIconButton {
public:
    // The base gets an empty colour because paintEvent below does the painting itself and takes
    // both the tint and the glyph colour from the accent.
    explicit EntryIcon(const ExtraNavigationEntry &entry)
        : CColoredIconButton(tovrik_ui::CColoredButtonType::big, QColor(), entry.icon, {}, std::nullopt, false), m_accent(entry.accent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        applyMotion(painter);
        const QColor accent = scheme().accentColor(m_accent);
        const qreal outer = metrics(type()).outerSize;
        // Centres the square whatever size the layout gives: a width of 60 and an outer size of 48
        // leave 6 on each side.
        const QRectF box((width() - outer) / 2, (height() - outer) / 2, outer, outer);
        paintSquare(painter, box, type(), tovrik_ui::CustomColorScheme::tint20(accent), icon(), accent);
    }

private:
    tovrik_ui::CAccentColor m_accent;
};

} // namespace

ExtraNavigationSection::ExtraNavigationSection(const tovrik_ui::UiText &title, const QList<ExtraNavigationEntry> &entries,
                                               QWidget *parent)
    : QWidget(parent)
{
    using namespace tovrik_ui;
    auto *heading = TextSpanView::plain(title, [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); });
    QList<LayoutItem> tiles;
    // An empty list still yields the heading, above a surface without tiles.
    for (const ExtraNavigationEntry &entry : entries) {
        tiles << new COptionTile(entry.title, {.titleStyle = COptionTitleStyleType::bold,
                                               .leading = new EntryIcon(entry),
                                               .subtitle = entry.subtitle,
                                               .onTap = entry.action});
    }
    auto *surface = new CSurface(CSurfaceType::elevated, Column(tiles).widget());
    surface->setPadding({});
    Column{heading, surface}.spacing(titleGap).attachTo(this);
}

} // namespace tovrik
