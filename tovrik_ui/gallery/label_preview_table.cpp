/*
 * Builds the preview of labels once, in the constructor, as one of three widget trees picked by
 * the layout value. The card layout hands each row to a card widget, while the table and the
 * compact list put plain widgets into painted lines on a rounded card surface. Those lines are
 * also kept in m_lines, which the divider count walks later. A remove button only reports its
 * row's number through the callback and leaves the widgets here as they are, so showing a changed
 * set of rows takes a new widget.
 */
#include "tovrik_ui/gallery/label_preview_table.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/gallery/preview_cards.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tovrik_ui::gallery {

namespace {

const QString kDash = QStringLiteral("—");

// One line of the table or the compact list: inset 16 by 12, a tint behind error rows (or the
// header's colour), a divider below unless it is the last.
class PreviewLine : public KitWidget {
public:
    enum class Fill { none, header, error };

    PreviewLine(Fill fill, bool divider) : m_fill(fill), m_divider(divider)
    {
        m_row = new QHBoxLayout(this);
        m_row->setContentsMargins(16, 12, 16, 12);
        // With no spacing the table columns stay exactly as wide as their cells; the compact list
        // raises it to 12 for its own lines.
        m_row->setSpacing(0);
    }
    QHBoxLayout *row() const { return m_row; }
    bool hasDivider() const { return m_divider; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const CustomColorScheme &s = scheme();
        if (m_fill == Fill::header)
            painter.fillRect(rect(), s.surfaceElevated);
        else if (m_fill == Fill::error)
            painter.fillRect(rect(), previewErrorTint(s));
        if (m_divider)
            painter.fillRect(QRectF(0, height() - 1, width(), 1), s.divider);
    }

private:
    Fill m_fill;
    bool m_divider;
    QHBoxLayout *m_row;
};

// A 20 glyph in a colour.
class PreviewIcon : public KitWidget {
public:
    PreviewIcon(IconData icon, CAccentColor accent) : m_icon(icon), m_accent(accent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The accent becomes a colour at paint time, so a repaint takes it from the scheme in
        // force then.
        IconPainter::paint(painter, QRectF(rect()), m_icon, 20, scheme().accentColor(m_accent));
    }

private:
    IconData m_icon;
    CAccentColor m_accent;
};

// Each line has a layout of its own, so columns line up only because cells of one column get the
// same fixed width. The widget itself is returned, not a wrapper.
QWidget *cell(QWidget *content, int width)
{
    content->setFixedWidth(width);
    return content;
}

// Puts the chip in a fixed-width box with a stretch after it, so the chip stays at the left at its
// own width. Fixing the width of the chip itself would stretch it over the column.
QWidget *chipCell(const PreviewChip &chip, int width)
{
    auto *box = new QWidget;
    box->setFixedWidth(width);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new CStatusChip(chip.text, chip.accent, chip.icon));
    row->addStretch(1);
    return box;
}

// The style is handed on as a function of the scheme, not as a finished TextStyle, so it can be
// worked out for whichever scheme it is called with. The lambda copies the function pointer and
// does not depend on this call's arguments.
TextSpanView *text(const QString &value, TextStyle (*style)(const CustomColorScheme &))
{
    return TextSpanView::plain(value, [style](const CustomColorScheme &s) { return style(s); });
}

TextStyle regular(const CustomColorScheme &s) { return s.textStyles.regular14Primary(); }
TextStyle bold(const CustomColorScheme &s) { return s.textStyles.bold14Primary(); }
TextStyle header(const CustomColorScheme &s) { return s.textStyles.bold14Secondary(); }

CSurface *cardSurface(QWidget *content)
{
    auto *surface = new CSurface(CSurfaceType::card, content);
    surface->setRadius(12);
    return surface;
}

} // namespace

// The builders read m_rows and m_onRemove, so both are in place before the switch runs. With no
// rows the table still shows its header, and the other layouts come out empty.
LabelPreviewTable::LabelPreviewTable(QList<LabelPreviewData> rows, std::function<void(int)> onRemove, LabelPreviewLayout layout,
                                     QWidget *parent)
    : QWidget(parent), m_rows(std::move(rows)), m_onRemove(std::move(onRemove)), m_layout(layout)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    switch (m_layout) {
    case LabelPreviewLayout::cards: outer->addWidget(buildCards()); break;
    case LabelPreviewLayout::table: outer->addWidget(buildTable()); break;
    case LabelPreviewLayout::compact: outer->addWidget(buildCompact()); break;
    }
}

// The cast holds because both builders put nothing but PreviewLine objects into m_lines. Three
// rows give 3 in the table, whose header has no divider, 2 in the compact list, and 0 as cards.
int LabelPreviewTable::dividerCount() const
{
    int count = 0;
    for (QWidget *line : m_lines)
        count += static_cast<PreviewLine *>(line)->hasDivider() ? 1 : 0;
    return count;
}

QWidget *LabelPreviewTable::buildCards()
{
    QList<QWidget *> cards;
    for (const LabelPreviewData &row : m_rows) {
        // The lambda keeps its own copies of the callback and the number, so it needs neither the
        // row nor this table. The test is needed because calling an empty std::function throws.
        auto *card = new LabelPreviewCard(row, [onRemove = m_onRemove, number = row.rowNumber] {
            if (onRemove)
                onRemove(number);
        });
        cards.append(Column{card}.margins(0, 0, 0, 8).widget());
    }
    return Column(cards).widget();
}

QWidget *LabelPreviewTable::buildTable()
{
    auto *headerLine = new PreviewLine(PreviewLine::Fill::header, false);
    // These widths have to agree, in order, with the ones given to the data cells below, as
    // nothing else ties header and rows together.
    const std::pair<const char *, int> headers[] = {{"#", 50}, {"Type", 100}, {"Parent", 150}, {"Name", 150}, {"Status", 100}};
    for (const auto &[title, width] : headers)
        headerLine->row()->addWidget(cell(text(QString::fromLatin1(title), header), width));
    // Takes the place of the remove column, whose cells are 48 wide, so the header fills the same
    // width as a row.
    headerLine->row()->addSpacing(48);
    m_lines.append(headerLine);

    QList<QWidget *> lines{headerLine};
    for (const LabelPreviewData &row : m_rows) {
        const bool error = row.status == LabelPreviewStatus::error;
        auto *line = new PreviewLine(error ? PreviewLine::Fill::error : PreviewLine::Fill::none, true);
        line->row()->addWidget(cell(text(QString::number(row.rowNumber), regular), 50));
        line->row()->addWidget(chipCell(kindChip(row.type), 100));
        // Only an absent parent shows the dash; a name that is set but empty stays blank.
        line->row()->addWidget(cell(text(row.parentName.value_or(kDash), regular), 150));
        line->row()->addWidget(cell(text(row.name, bold), 150));
        line->row()->addWidget(chipCell(statusChip(row.status), 100));
        auto *remove = new CIconButton(CIcons::close, [onRemove = m_onRemove, number = row.rowNumber] {
            if (onRemove)
                onRemove(number);
        }, CIconButtonSize::small, QMargins(8, 8, 8, 8));
        remove->setObjectName(QStringLiteral("remove"));
        line->row()->addWidget(cell(remove, 48));
        m_lines.append(line);
        lines.append(line);
    }
    auto *content = Column(lines).widget();
    // Below this width the area scrolls instead of squeezing the columns: in a viewport 400 wide
    // the content stays 600 wide and scrolls by 200.
    content->setMinimumWidth(minTableWidth);

    m_scrollArea = new QScrollArea;
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidget(content);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for its widget, so switching it off has to
    // come afterwards, or the content would paint over the card surface.
    content->setAutoFillBackground(false);
    // The vertical bar is off, so the area must be tall enough for all lines plus the horizontal
    // bar: content of 200 and a bar of 14 ask for 214. The height is taken once, from the finished
    // content.
    m_scrollArea->setMinimumHeight(content->sizeHint().height() + m_scrollArea->horizontalScrollBar()->sizeHint().height());
    return cardSurface(m_scrollArea);
}

QWidget *LabelPreviewTable::buildCompact()
{
    QList<QWidget *> lines;
    for (int i = 0; i < m_rows.size(); ++i) {
        const LabelPreviewData &row = m_rows[i];
        const bool error = row.status == LabelPreviewStatus::error;
        // The last line gets no divider: with a single row, 0 + 1 < 1 is false and nothing is
        // drawn.
        auto *line = new PreviewLine(error ? PreviewLine::Fill::error : PreviewLine::Fill::none, i + 1 < m_rows.size());
        const PreviewChip kind = kindChip(row.type);
        line->row()->setSpacing(12);
        // Kept at the top so that the icon stays beside the name when a parent or an error message
        // makes the line taller.
        line->row()->addWidget(new PreviewIcon(kind.icon, kind.accent), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(text(row.name, bold));
        if (row.parentName)
            texts->addWidget(TextSpanView::plain(QStringLiteral("← ") + *row.parentName,
                                                 [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }));
        // Both the status and a message are needed; a message on a valid row is not shown.
        if (error && row.errorMessage) {
            texts->addSpacing(4);
            texts->addWidget(TextSpanView::plain(*row.errorMessage, [](const CustomColorScheme &s) {
                return s.textStyles.regular14Primary().copyWith(s.red);
            }, true));
        }
        // The texts take all the spare width, which pushes the status icon and the remove button
        // to the right edge.
        line->row()->addLayout(texts, 1);
        line->row()->addWidget(error ? new PreviewIcon(CIcons::warning, CAccentColor::red)
                                     : new PreviewIcon(CIcons::check, CAccentColor::green));
        auto *remove = new CIconButton(CIcons::close, [onRemove = m_onRemove, number = row.rowNumber] {
            if (onRemove)
                onRemove(number);
        }, CIconButtonSize::small, QMargins(4, 4, 4, 4));
        remove->setObjectName(QStringLiteral("remove"));
        line->row()->addWidget(remove);
        m_lines.append(line);
        lines.append(line);
    }
    return cardSurface(Column(lines).widget());
}

} // namespace tovrik_ui::gallery
