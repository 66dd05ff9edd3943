/*
 * Builds a captioned card from a surface that reserves room for the caption in its own top
 * padding, and an optional press wrapper around that surface. The outer widget holds the selection
 * and the colour, and applyLook() turns them into the surface's type, fill and border. It runs
 * once at construction and again on each change of the selection.
 */
#include "tovrik_ui/components/cards/c_labeled_card.h"

#include "tovrik_ui/animation/c_pressable_wrapper.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int labeledCardPadding = 12, labeledCardLabelGap = 4;

// The card's surface: it paints the caption in the top of its padding, above the content.
class LabeledSurface : public CSurface {
public:
    LabeledSurface(const UiText &label, QWidget *child) : CSurface(CSurfaceType::elevated, child), m_label(label)
    {
        const int labelHeight = int(std::ceil(m_label.block(texts(), AppTextStyles::regular14()).lineSize().height()));
        setPadding(QMargins(labeledCardPadding, labeledCardPadding + labelHeight + labeledCardLabelGap, labeledCardPadding, labeledCardPadding));
    }

    // At least as wide as the caption, whatever the content's width.
    QSize sizeHint() const override
    {
        QSize hint = CSurface::sizeHint();
        // The caption is no child widget, so the base hint leaves it out. A caption 100 wide needs
        // 124 plus both borders, even over content 80 wide.
        const qreal caption = m_label.block(texts(), AppTextStyles::regular14()).lineSize().width() + 2 * (borderWidth + labeledCardPadding);
        hint.setWidth(std::max(hint.width(), int(std::ceil(caption))));
        return hint;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base paints the surface first; the caption has to come after it or it would be
        // covered.
        CSurface::paintEvent(event);
        QPainter painter(this);
        const qreal inset = borderWidth + labeledCardPadding;
        const TextBlock &label = m_label.block(texts(), scheme().textStyles.regular14Tertiary());
        label.paintLine(painter, QRectF(inset, inset, width() - 2 * inset, label.lineSize().height()));
    }

private:
    ShownText m_label;
};
} // namespace

CLabeledCard::CLabeledCard(Options o, QWidget *parent)
    : QWidget(parent), m_selected(o.isSelected), m_color(o.color)
{
    m_surface = new LabeledSurface(o.label, o.child);
    // applyLook() works on m_surface, so it can run only once that is set.
    applyLook();
    BoxShadowCaster::letShadowsThrough(this);
    if (o.onTap) {
        m_pressable = new CPressableWrapper(m_surface, std::move(o.onTap));
        m_pressable->setCursor(Qt::PointingHandCursor);
        BoxShadowCaster::letShadowsThrough(m_pressable);
    }
    // The wrapper, when there is one, already holds the surface, so just the outermost widget goes
    // into the column.
    Column{m_pressable ? static_cast<QWidget *>(m_pressable) : m_surface}.attachTo(this);
}

void CLabeledCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    applyLook();
}

void CLabeledCard::applyLook()
{
    const QColor color = m_color.value_or(AppTheme::of(this).primary);
    // All three are set in both states: the empty options clear the fill and border that an
    // earlier selection left.
    m_surface->setType(m_selected ? CSurfaceType::selected : CSurfaceType::elevated);
    m_surface->setFillColor(m_selected ? std::optional<QColor>(CustomColorScheme::tint10(color)) : std::nullopt);
    m_surface->setSelectedBorderColor(m_selected ? std::optional<QColor>(color) : std::nullopt);
}

} // namespace tovrik_ui
