/*
 * Builds the whole preview card once, in the constructor, from a content value the card then
 * keeps. The parts go into one column, from the header down to the error lines, and the filled
 * body is handed to the card surface at the end. Optional parts are left out together with the
 * space above them, so the column's own spacing is 0 and each gap is added by hand.
 */
#include "tovrik_ui/gallery/item_preview_card_view.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/icon/c_icon_text.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/components/text/c_small_label.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tovrik_ui {

namespace {

const QString kDash = QStringLiteral("—");

class ItemBadge : public KitWidget {
public:
    ItemBadge() { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(8), scheme().primaryTint10());
        IconPainter::paint(painter, QRectF(rect()), CIcons::package, 24, scheme().primary);
    }
};

// Shared and constant; the code line takes a coloured copy of it through copyWith().
const TextStyle kMono{QStringLiteral("Roboto Mono"), 400, 14, std::nullopt};

// Returns the new field and passes its value view out through `value`, which must not be null. The
// box owns both, so the pointer is good only as long as the box lives.
QWidget *field(const PreviewField &f, const CustomColorScheme &s, CIconText **value)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // One line: the caption sets the field's width when it is wider than the value.
    auto *caption = TextSpanView::plain(f.caption, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
    caption->setObjectName(QStringLiteral("fieldCaption"));
    column->addWidget(caption);
    // A value an error names turns red.
    *value = new CIconText(f.icon, f.value.value_or(QString()), 16, kDash, s.accentColor(f.accent),
                           f.highlighted ? std::optional<QColor>(s.red) : std::nullopt);
    // Aligned, so that a value narrower than its caption (a count) does not cap the field's width
    // at its own and cut the caption.
    column->addWidget(*value, 0, Qt::AlignLeft);
    return box;
}

} // namespace

QWidget *itemPreviewBadge() { return new ItemBadge; }

// The base is initialised first and reads content before m_content takes it over; from then on the
// constructor has to use m_content.
ItemPreviewCardView::ItemPreviewCardView(ItemPreviewCardContent content)
    : PreviewCardSurface(content.isError, content.errorSurface, nullptr), m_content(std::move(content))
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(itemPreviewBadge(), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(TextSpanView::plain(m_content.name, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }));
    // Only an absent code drops the line; an empty one that is present still adds it.
    if (m_content.code) {
        auto *code = TextSpanView::plain(*m_content.code, [](const CustomColorScheme &s) { return kMono.copyWith(s.textSecondary); });
        code->setObjectName(QStringLiteral("code"));
        names->addWidget(code);
    }
    // The stretch gives the names the spare width, which keeps the chip and the remove button at
    // the right end.
    header->addLayout(names, 1);
    if (m_content.isError) {
        // Created only for an error, so errorChip() returns null on other cards.
        m_errorChip = new CStatusChip(m_content.errorChip, CAccentColor::red, CIcons::warning);
        header->addWidget(m_errorChip, 0, Qt::AlignTop);
    }
    auto *remove = new CIconButton(CIcons::close, m_content.onRemove, CIconButtonSize::small, QMargins(8, 8, 8, 8));
    remove->setObjectName(QStringLiteral("remove"));
    header->addWidget(remove, 0, Qt::AlignTop);
    // The header's layouts have no widget of their own. Joining the column, which belongs to body,
    // is what gives the views in them their parent.
    column->addLayout(header);

    column->addSpacing(12);
    auto *fields = new QWidget;
    auto *wrap = new WrapLayout(24, fields);
    wrap->setRunSpacing(8);
    for (const PreviewField &f : m_content.fields) {
        CIconText *value = nullptr;
        wrap->addWidget(field(f, scheme(), &value));
        // Appended in the order of the fields, so index i of fieldValues() belongs to index i of
        // content().fields.
        m_values.append(value);
    }
    column->addWidget(fields);

    if (!m_content.tags.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new CSmallLabel(m_content.tagsCaption));
        column->addSpacing(4);
        auto *chips = new QWidget;
        auto *flow = new WrapLayout(4, chips);
        for (const QString &tag : m_content.tags)
            flow->addWidget(new CStatusChip(tag, CAccentColor::green));
        column->addWidget(chips);
    }

    // Both conditions count: errors listed on a card not marked as an error are not shown.
    if (m_content.isError && !m_content.errors.isEmpty()) {
        column->addSpacing(12);
        for (const UiText &error : m_content.errors) {
            const QColor red = scheme().red;
            auto *line = new CIconText(CIcons::warning, error, 16, UiText(), red, red);
            line->setObjectName(QStringLiteral("errorLine"));
            column->addWidget(line);
            // The space follows each line, the last one too: three errors add 12 + 3 * 4 = 24
            // besides the lines themselves.
            column->addSpacing(4);
        }
    }
    setChild(body);
}

} // namespace tovrik_ui
