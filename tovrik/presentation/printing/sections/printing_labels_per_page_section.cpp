/*
 * Offers the numbers of labels per page and previews the page they lead to. The label size gives
 * the maximum, the maximum gives the choices, and each choice becomes a chip that writes its
 * number to the printing state. The item query matters only to the preview: it decides between a
 * spinner, an empty box and the drawn page, while the chips do not wait for it.
 */
#include "tovrik/presentation/printing/sections/printing_labels_per_page_section.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/domain/printing/label_grid_calculator.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/page_layout_preview.h"
#include "tovrik/presentation/printing/sections/print_list_items.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal chipPaddingH = 16, chipPaddingV = 8, chipRadius = 8;

QWidget *maximumLine(int maximum)
{
    const UiText text = localised([maximum](const Translations &t) { return t.maximum() + QStringLiteral(": %1").arg(maximum); });
    auto *line = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
    line->setObjectName(QStringLiteral("labelsPerPageMaximum"));
    return line;
}

// A chip is lit only on an exact match, so with choices 4, 8 and 12 a stored 10 would light none.
QWidget *chips(const QList<int> &choices, int stored, QWidget *view)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("labelsPerPageChips"));
    auto *wrap = new WrapLayout(8, box);
    for (const int choice : choices) {
        wrap->addWidget(new LabelsPerPageChip(choice, choice == stored, [view, choice] {
            ProviderScope::of(view).notifier(printingFormatStateProvider).updateItemsPerPage(choice);
        }));
    }
    return box;
}

QWidget *layoutPreview(const PrintListItems &items, const PrintingFormatState &settings)
{
    if (!items.hasValue() || items.hasError())
        return PrintingSectionParts::spinnerBox(PrintingLabelsPerPageSection::previewHeight);
    // Emptiness is judged by the items found, not by the counts: a list whose items are all
    // missing shows the empty box even if its total is above 0. Once one item is found, the total
    // covers the missing ones as well.
    if (items.requireValue().isEmpty())
        return PrintingSectionParts::noItemsBox(PrintingLabelsPerPageSection::previewHeight);
    auto *preview = new PageLayoutPreview(settings.labelSize, settings.itemsPerPage, totalLabelsOf(settings), settings,
                                          PrintingLabelsPerPageSection::previewHeight);
    preview->setObjectName(QStringLiteral("pageLayoutPreview"));
    return preview;
}

} // namespace

// The highlight is set here and has no setter, so a new stored choice needs new chips.
LabelsPerPageChip::LabelsPerPageChip(int value, bool highlighted, std::function<void()> onTap, QWidget *parent)
    : TappableWidget(parent), m_value(value), m_highlighted(highlighted), m_label(QString::number(value))
{
    setOnTap(std::move(onTap));
    setPressEffect(true);
    setObjectName(QStringLiteral("labelsPerPageChip"));
}

// Serves both measuring and painting, so a lit chip is sized for its bold text.
TextStyle LabelsPerPageChip::labelStyle() const
{
    return m_highlighted ? AppTextStyles::bold14().copyWith(scheme().onPrimary) : scheme().textStyles.regular14Primary();
}

QSize LabelsPerPageChip::sizeHint() const
{
    // Rounded up so that no fraction of the text is cut off: a text 17.3 wide gives 17.3 + 2 × 16
    // = 49.3, so 50.
    const QSizeF text = m_label.block(texts(), labelStyle()).lineSize();
    return {int(std::ceil(text.width() + 2 * chipPaddingH)), int(std::ceil(text.height() + 2 * chipPaddingV))};
}

// The same rounded rectangle as the painted box, which keeps the ink within the chip's corners.
QPainterPath LabelsPerPageChip::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(chipRadius)); }

void LabelsPerPageChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Comes before the drawing, so that it applies to the box, the ink and the number alike.
    applyMotion(painter);
    const CustomColorScheme &s = scheme();
    if (m_highlighted)
        BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(chipRadius), s.primary);
    else
        BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(chipRadius), Qt::transparent, s.border, 1);
    // Drawn between box and number: earlier, the filled box would cover the ink; later, the ink
    // would lie over the number.
    paintInk(painter);
    m_label.block(texts(), labelStyle()).paintLine(painter, QRectF(rect()), Qt::AlignCenter);
}

PrintingLabelsPerPageSection::PrintingLabelsPerPageSection(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              const PrintingFormatState settings = ref.watch(printingFormatStateProvider);
              const PrintListItems items = watchPrintListItems(ref);
              // The maximum follows the label size and is not written back. After a change to a
              // larger label the stored number may exceed it, and this section leaves it stored
              // until a chip is tapped.
              const int maximum = labelGridCalculator.calculateLayout(settings.labelSize).maxLabelsPerPage;
              const QList<int> choices = labelGridCalculator.getAvailablePresets(maximum);
              return Column{Column{PrintingSectionParts::heading(localised(&Translations::labelsPerPage)), maximumLine(maximum),
                                                 chips(choices, settings.itemsPerPage, ref.view())}.spacing(8).widget(),
                   Column{PrintingSectionParts::heading(localised(&Translations::pageLayoutPreview)),
                                                 layoutPreview(items, settings)}.spacing(12).widget()}.spacing(24).widget();
          },
          parent)
{
}

} // namespace tovrik
