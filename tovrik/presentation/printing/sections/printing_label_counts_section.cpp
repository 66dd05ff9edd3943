/*
 * Lists the items to print with their copies and opens a number page to change one of them. The
 * section watches the whole printing state and the item query and builds its rows from both. A tap
 * pushes the number page onto the enclosing sheet, the confirmed number goes to the notifier, and
 * the page is popped once that update has settled. The rows take their new number from the watched
 * state, not from the page.
 */
#include "tovrik/presentation/printing/sections/printing_label_counts_section.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/print_list_items.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/on_settled.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// "Print n labels for <name>", the number and the name in bold primary. Each run of the text gets
// a plain and a bold slot; the slot that does not fit the run stays empty and takes no room.
TextSpan hintFor(int count, const QString &name, const CustomColorScheme &s)
{
    // The most runs that are shown: six indexes make twelve child spans, and a seventh run of a
    // translation would be left out.
    constexpr int slotCount = 6;
    // The sentence is composed anew for the translations passed in, so the number and the name can
    // stand where the language wants them. The name's function ignores the string it is given and
    // returns the captured name.
    const auto runs = [count, name](const Translations &t) {
        return t.printNLabelsForX(TextRun(QString::number(count), true), [name](const QString &) { return TextRun(name, true); }).runs;
    };
    TextSpan span{.text = QString(), .style = s.textStyles.regular16Secondary(), .children = {}};
    for (int i = 0; i < slotCount; ++i) {
        // A span's style is fixed here while its text is looked up per language, so each index
        // needs both spans. If the runs were "Print ", "3", " labels for " and "Milk", index 1
        // would leave this span empty and fill the bold one, and indexes 4 and 5, past the end,
        // would leave both empty.
        span.children.append({.text = localised([runs, i](const Translations &t) {
                                  const auto all = runs(t);
                                  return i < all.size() && !all[i].styled ? all[i].text : QString();
                              }),
                              .style = std::nullopt,
                              .children = {}});
        span.children.append({.text = localised([runs, i](const Translations &t) {
                                  const auto all = runs(t);
                                  return i < all.size() && all[i].styled ? all[i].text : QString();
                              }),
                              .style = AppTextStyles::bold16().copyWith(s.primary),
                              .children = {}});
    }
    return span;
}

// Pushes the number page for one item, starting from `copies`. When `view` is not inside a paged
// sheet, the tap does nothing.
void openCountPage(QWidget *view, const ItemWithLabels &item, int copies, const std::function<void()> &onClose, const CustomColorScheme &scheme)
{
    PagedModalSheet *sheet = PagedModalSheet::of(view);
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(view);
    // A QPointer turns null when the sheet is deleted, which can happen before the update settles.
    const QPointer<PagedModalSheet> holder = sheet;
    const QString id = item.item.id;
    const QString name = item.item.name;
    // The container is captured by reference, so it has to outlive the number page.
    const auto onConfirm = [&container, holder, id](int count) {
        foundation::onSettled(container.notifier(printingFormatStateProvider).updateItemCount(id, count), holder, [holder] {
            // Pops only while the number page is on top: if the user has already gone back, a pop
            // would remove the page beneath it.
            if (holder->currentPage().id == QString::fromLatin1(NumberSelectionSheetPage::pageId))
                holder->popPage();
        });
    };
    const NumberSelectionSheetPage page(true, copies, onClose, onConfirm, scheme, localised(&Translations::enterPrintingCountTitle),
                                        {.hintText = [name](int count, const CustomColorScheme &s) { return hintFor(count, name, s); },
                                         .minCount = 0});
    // The function borrows the local `page` by reference, so it has to run before `push` returns.
    SheetFrame::push(view, [&page](const SheetOpening &opening) { return page.build(opening.container); });
}

QWidget *countRows(const QList<ItemWithLabels> &items, const PrintingFormatState &settings, QWidget *view, const std::function<void()> &onClose,
                   const CustomColorScheme *scheme)
{
    QList<QWidget *> rows;
    for (const ItemWithLabels &item : items) {
        // The copies are read as the row is built and captured by its tap, so the number page
        // opens with the number the row shows.
        const int copies = printCopiesOf(settings, item.item.id);
        auto *copiesText = TextSpanView::plain(QString::number(copies), [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); });
        copiesText->setObjectName(QStringLiteral("printCopies"));
        // The tap keeps `scheme` as a pointer and follows it only when it runs, so the colour
        // scheme has to outlive the rows.
        auto *row = new COptionTile(item.item.name,
                                    {.titleStyle = COptionTitleStyleType::bold,
                                     .trailing = copiesText,
                                     .subtitle = localised([count = item.item.count](const Translations &t) { return t.currentCountIs(count); }),
                                     .onTap = [view, item, copies, onClose, scheme] { openCountPage(view, item, copies, onClose, *scheme); }});
        row->setObjectName(QStringLiteral("printCountRow"));
        rows.append(row);
    }
    return Column(rows).spacing(8).widget();
}

} // namespace

PrintingLabelCountsSection::PrintingLabelCountsSection(std::function<void()> onClose, const CustomColorScheme &colorScheme, QWidget *parent)
    : ConsumerView(
          [onClose, scheme = &colorScheme](ViewRef &ref) -> QWidget * {
              const PrintingFormatState settings = ref.watch(printingFormatStateProvider);
              const PrintListItems items = watchPrintListItems(ref);
              // A failed query shows the same indicator as a loading one, even if it still holds a
              // value.
              QWidget *content = items.hasValue() && !items.hasError()
                                     ? countRows(items.requireValue(), settings, ref.view(), onClose, scheme)
                                     : PrintingSectionParts::centredBox(new CLoadingIndicator(CLoadingIndicatorSize::medium), 64);
              auto *surface = new CSurface(CSurfaceType::elevated, content);
              return Column{new CLabel(localised(&Translations::printingCounts)), surface}.spacing(12).widget();
          },
          parent)
{
}

} // namespace tovrik
