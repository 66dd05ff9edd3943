/*
 * Builds a card that collects the selected entries of a tree once, in its constructor, and opens
 * or closes to show them. A tap on the header flips the open flag and starts two animations, one
 * read by the caret and one by the body's height. Both run forwards in either direction, so the
 * flag decides whether a value counts as v or as 1 - v. The entries keep their full height inside
 * a body that cuts them off.
 */
#include "tovrik_ui/components/select/c_bottom_sheet_selected_items_card.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tovrik_ui {

namespace {
constexpr int caretSize = 24;

// The header's tap area: the toolkit's highlight under the title row.
class CardHeader : public TappableWidget {
public:
    using TappableWidget::TappableWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintInk(painter);
    }
};

// The caret, turned by a share of a quarter turn.
class TurningCaret : public KitWidget {
public:
    // Both references point at members of the card, so the caret reads their current values at
    // each paint and must not be used beyond the card's life.
    explicit TurningCaret(const TimedAnimation &turn, const bool &open) : m_turn(turn), m_open(open)
    {
        setFixedSize(caretSize, caretSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal v = m_turn.value();
        // At v = 0.25 an opening caret stands at 22.5 degrees and a closing one at 67.5.
        const qreal quarter = m_open ? v : 1 - v;
        // Moves the origin to the centre and back, so the icon turns in place and not around its
        // top left corner.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(90 * quarter);
        painter.translate(-width() / 2.0, -height() / 2.0);
        IconPainter::paint(painter, QRectF(rect()), CIcons::caretRight, caretSize, scheme().textTertiary);
    }

private:
    const TimedAnimation &m_turn;
    const bool &m_open;
};
} // namespace

CBottomSheetSelectedItemsCard::CBottomSheetSelectedItemsCard(const QList<CBottomSheetSelectItem> &items, const UiText &title,
                                                             QWidget *parent)
    : KitWidget(parent), m_turn(turnMs, curves::easeOutCubic), m_resize(resizeMs, curves::easeOutCubic)
{
    // Flattening first also finds selected entries below unselected parents.
    for (const FlatSelectItem &item : flattenItems(items)) {
        if (item.second.selected)
            m_selected.append(item.second);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *surface = new CSurface(CSurfaceType::card);
    surface->setDashed(true);
    surface->setPadding(QMargins(16, 0, 16, 16));
    outer->addWidget(surface);

    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    m_header = new CardHeader;
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setOnTap([this] { setExpanded(!m_expanded); });
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 16, 0, 8);
    row->setSpacing(0);
    auto *titleView = TextSpanView::plain(title, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    // Lets the press through to the header, which owns the tap; the chip and the caret do the
    // same.
    titleView->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(titleView, 1);
    row->addSpacing(16);
    m_count = new CChip(CChipType::big, QString::number(m_selected.size()));
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_count);
    row->addSpacing(8);
    m_caret = new TurningCaret(m_turn, m_expanded);
    row->addWidget(m_caret);
    rows->addWidget(m_header);

    // The open part: the wrap at its full height, shown through a body whose height follows.
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("body"));
    // Placed by updateBody and not by a layout, since a layout would squeeze the entries into the
    // body's shrinking height.
    m_entries = new QWidget(m_body);
    auto *wrap = new WrapLayout(entrySpacing, m_entries);
    for (const CBottomSheetSelectItem &entry : std::as_const(m_selected))
        wrap->addWidget(new CLabelWithColoredIconButton(entry.title, entry.iconBackgroundColor, entry.icon));
    rows->addWidget(m_body);
    surface->setChild(column);

    m_body->installEventFilter(this);
    // Both animations start out ended, so the closed card gets 1 - 1 = 0 for angle and height
    // without a first movement.
    m_turn.finish();
    m_resize.finish();
    connect(&m_turn, &TimedAnimation::valueChanged, m_caret, qOverload<>(&QWidget::update));
    connect(&m_resize, &TimedAnimation::valueChanged, this, &CBottomSheetSelectedItemsCard::updateBody);
    updateBody();
}

void CBottomSheetSelectedItemsCard::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Set before the animations start, because the caret and shownBodyHeight take their direction
    // from it.
    m_expanded = expanded;
    m_turn.start();
    m_resize.start();
    updateBody();
}

int CBottomSheetSelectedItemsCard::shownBodyHeight() const
{
    // Asks for at least a width of 1, as the body may have none before its first layout. With a
    // full height of 120 and v = 0.25, opening shows 30 and closing 90.
    const int full = m_entries->heightForWidth(std::max(1, m_body->width()));
    const qreal v = m_resize.value();
    return qRound(full * (m_expanded ? v : 1 - v));
}

bool CBottomSheetSelectedItemsCard::eventFilter(QObject *watched, QEvent *event)
{
    // The wrap's height depends on the width the body gets.
    if (watched == m_body && event->type() == QEvent::Resize)
        updateBody();
    return KitWidget::eventFilter(watched, event);
}

// Runs on each step of the height animation and on each resize of the body. The new fixed height
// can itself cause a resize, but the result depends on the width and the animation, not on the old
// height, so the repeat settles.
void CBottomSheetSelectedItemsCard::updateBody()
{
    const int width = m_body->width();
    m_entries->setGeometry(0, 0, width, m_entries->heightForWidth(std::max(1, width)));
    m_body->setFixedHeight(shownBodyHeight());
}

} // namespace tovrik_ui
