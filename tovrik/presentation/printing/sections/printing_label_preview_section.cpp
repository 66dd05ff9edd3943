/*
 * Shows one sample label for the print list and builds it anew from the watched printing state and
 * item query. The builder first rules out a query without a usable value, then an empty result,
 * and only then turns the first item into label content.
 */
#include "tovrik/presentation/printing/sections/printing_label_preview_section.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/printing/pdf/label_data.h"
#include "tovrik/presentation/printing/sections/item_label_preview_widget.h"
#include "tovrik/presentation/printing/sections/print_list_items.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/core/c_surface.h"

namespace tovrik {

using namespace tovrik_ui;

PrintingLabelPreviewSection::PrintingLabelPreviewSection(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              const PrintingFormatState settings = ref.watch(printingFormatStateProvider);
              const PrintListItems items = watchPrintListItems(ref);
              // An error shows the spinner too. The order of the checks matters: `requireValue`
              // needs a value, and `first` needs a list that is not empty.
              if (!items.hasValue() || items.hasError())
                  return PrintingSectionParts::spinnerBox(boxHeight);
              if (items.requireValue().isEmpty())
                  return PrintingSectionParts::noItemsBox(boxHeight);
              // The items come newest change first: the first is the one changed last.
              const LabelData label = LabelData::fromItem(items.requireValue().first());
              auto *preview = new ItemLabelPreviewWidget(label.contentFor(settings, labelDateLocaleTag()), settings.labelSize);
              preview->setObjectName(QStringLiteral("itemLabelPreview"));
              // Loading, empty and filled results all use `boxHeight`, so it is the one height to
              // change.
              auto *surface = new CSurface(CSurfaceType::elevated, PrintingSectionParts::centredBox(preview, boxHeight));
              return surface;
          },
          parent)
{
}

} // namespace tovrik
