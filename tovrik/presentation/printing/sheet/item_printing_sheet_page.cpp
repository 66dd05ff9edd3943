/*
 * Puts together the print page of the modal sheet: the sections for the chosen mode and printer, a
 * sticky action bar, and a header with an explanation button. Each call of build makes one
 * OpeningState, which the page's views share, so a rebuilt view goes on where the last one
 * stopped. The first view posts the opening's items to the print state. The body watches that
 * state and swaps its sections when the mode or the printer type changes, while the page builder
 * around it watches nothing.
 */
#include "tovrik/presentation/printing/sheet/item_printing_sheet_page.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"
#include "tovrik/presentation/printing/print_pdf_widget_host.h"
#include "tovrik/presentation/printing/sections/print_list_items.h"
#include "tovrik/presentation/printing/sections/print_mode_selector.h"
#include "tovrik/presentation/printing/sections/printing_label_counts_section.h"
#include "tovrik/presentation/printing/sections/printing_label_preview_section.h"
#include "tovrik/presentation/printing/sections/printing_label_settings_section.h"
#include "tovrik/presentation/printing/sections/printing_labels_per_page_section.h"
#include "tovrik/presentation/printing/sections/printing_printer_sections.h"
#include "tovrik/presentation/printing/sections/printing_printer_status.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik/presentation/printing/sections/printing_selected_items_card.h"
#include "tovrik/presentation/printing/sections/table_column_selector.h"
#include "tovrik/presentation/printing/sections/table_preview_widget.h"
#include "tovrik/presentation/printing/sheet/printing_action_bar.h"
#include "tovrik/presentation/printing/sheet/printing_explanation_sheet_page.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/feedback/c_blocking_progress_overlay.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>
#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Pairs = QList<QPair<QString, int>>;
using Close = std::function<void()>;

// What one opening of the page keeps while it is on the sheet (its views may be built again).
struct OpeningState {
    // Set by the first build and not cleared, so later builds of the same opening neither put the
    // items in again nor restart the reconnection.
    bool opened = false;
    // Kept outside the card because a change of mode or printer type builds the body again with a
    // new card, which reads the flag from here.
    bool selectedItemsExpanded = false;
    std::shared_ptr<PrinterDisconnectWatch> disconnectWatch = std::make_shared<PrinterDisconnectWatch>();
};

struct Shown {
    PrintMode mode;
    PrinterType printer;
    // Compares both fields, so a change of either the mode or the printer type counts as a new
    // selected value.
    bool operator==(const Shown &) const = default;
};

constexpr int sectionGap = 32;

QWidget *group(const UiText &heading, QWidget *content) { return Column{PrintingSectionParts::heading(heading), content}.spacing(12).widget(); }

// The table preview of the items found, with the headers of the tree's language.
QWidget *tablePreview()
{
    return new ConsumerView([](ViewRef &ref) -> QWidget * {
        const TableExportColumnConfig config =
            ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.tableColumnConfig; }));
        const PrintListItems items = watchPrintListItems(ref);
        // An error gives the spinner even with an older value at hand. This test must come before
        // requireValue is called below.
        if (!items.hasValue() || items.hasError())
            return PrintingSectionParts::spinnerBox(150);
        if (items.requireValue().isEmpty())
            return PrintingSectionParts::noItemsBox(150);
        // The headers go in as a function, so the grid can ask for them in the language current
        // when it measures or paints.
        auto *preview = new TablePreviewWidget(items.requireValue(), config, [](const TextTable &texts) {
            const Translations *t = texts.as<Translations>();
            return t ? ItemPrintingSheetPage::createHeaders(*t) : TableColumnHeaders{};
        });
        preview->setObjectName(QStringLiteral("tablePreview"));
        return preview;
    });
}

// The sections of the current mode and printer, top to bottom.
QWidget *body(const std::shared_ptr<OpeningState> &state, const Close &close, const CustomColorScheme *scheme)
{
    return new ConsumerView([state, close, scheme](ViewRef &ref) -> QWidget * {
        const Shown shown = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return Shown{s.printMode, s.printerType}; }));
        const bool labels = shown.mode == PrintMode::labels;
        QList<QWidget *> children{new PrintModeSelector,
                                  new PrintingSelectedItemsCard([state] { return state->selectedItemsExpanded; },
                                                                [state](bool expanded) { state->selectedItemsExpanded = expanded; })};
        if (labels) {
            children << new PrintingLabelCountsSection(close, *scheme) << group(localised(&Translations::printSettings), new PrintingLabelSettingsSection)
                     << new PrintingLabelSizeSelector << group(localised(&Translations::labelPreview), new PrintingLabelPreviewSection);
        } else {
            children << new TableColumnSelector << group(localised(&Translations::tablePreview), tablePreview());
        }
        // Only labels have a choice of printer; the table mode ends with its preview.
        if (labels) {
            // The printer type is absent where Bluetooth is not supported: it brings its own gap.
            QWidget *printer = shown.printer == PrinterType::niimbot ? printingNiimbotConnection(close, *scheme)
                                                                     : new PrintingLabelsPerPageSection;
            // The two share one inner column without spacing. As separate children, an empty type
            // section could still take the outer gap of 32 on each side.
            children << Column{printingPrinterTypeSection(sectionGap), printer}.widget();
        }
        return Column(children).spacing(sectionGap).widget();
    });
}

QWidget *actionBar(const Close &close, foundation::ProviderContainer &container)
{
    // The bar's callbacks need the host, and the host needs the bar. The callbacks therefore
    // capture this holder, which is filled once the bar exists and read at each tap. They hold the
    // container by reference, so it must outlive the bar.
    auto host = std::make_shared<std::shared_ptr<PrintPdfPageHost>>();
    auto *bar = new PrintingActionBar([&container, host](const PrintingActionBar::RunningAction &running) { PrintPdfActions(container, *host).showPreview(running); },
                                      [&container, host](const PrintingActionBar::RunningAction &running) { PrintPdfActions(container, *host).saveToDevice(running); },
                                      {});
    // The print callback needs the bar as its page, so it is set after construction. The guarded
    // pointer keeps it from using a bar that has been destroyed.
    QPointer<QWidget> view = bar;
    bar->setOnPrint([view] {
        if (view)
            printToNiimbot(view);
    });
    // Held weakly, so the bar does not keep the router alive; it is locked only when a preview is
    // pushed.
    const std::weak_ptr<AppRouter> router = container.read(routerProvider);
    const auto pushPdfPreview = [router](const PdfPreviewRouteArgs &args, std::function<void()> left) {
        pushUntilLeft(router.lock(), PdfPreviewRoute(args.pdfFile), std::move(left));
    };
    *host = std::make_shared<PrintPdfWidgetHost>(bar, PrintPdfWidgetHost::Navigation{.closeSheet = close, .pushPdfPreview = pushPdfPreview});
    return bar;
}

} // namespace

ItemPrintingSheetPage::ItemPrintingSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, Pairs items,
                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_items(std::move(items))
{
}

// Forwarded, so that the preview's headers are the ones PrintPdfActions makes and the texts are
// not listed a second time here.
TableColumnHeaders ItemPrintingSheetPage::createHeaders(const Translations &texts) { return PrintPdfActions::createHeaders(texts); }

PagedSheetPage ItemPrintingSheetPage::build(foundation::ProviderContainer &container) const
{
    // Made outside the builder below: a state made inside it would be new for each view, and each
    // view would then count as the first.
    const auto state = std::make_shared<OpeningState>();
    const Close close = onClose();
    // The builders keep a bare pointer, so the scheme behind colorScheme() must outlive the views
    // they build.
    const CustomColorScheme *scheme = &colorScheme();

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.stickyActionBarBuilder = [close, &container](ViewRef &) { return actionBar(close, container); };
    return EasySliverSheetPage(
        [state, pairs = m_items, close, scheme](ViewRef &ref) -> QList<QWidget *> {
            // Watches nothing: built once per view of the page, so the listeners stay.
            const bool firstBuild = !state->opened;
            if (firstBuild) {
                state->opened = true;
                // After the current build work: the print list becomes this opening's items.
                QTimer::singleShot(0, ref.view(), [view = ref.view(), pairs] {
                    // The view is the timer's context object: if it is destroyed first, the call
                    // is dropped, so `view` is valid whenever this runs.
                    ProviderScope::of(view).notifier(printingFormatStateProvider).updateItemsToPrint(pairs);
                });
            }
            // Runs for each view, since the listener lasts only as long as the view it belongs to.
            // The shared watch carries the last connection flag over, so a printer lost after a
            // rebuild is still noticed.
            startPrinterEffects(ref, firstBuild, state->disconnectWatch);
            // The body is a single child with its own watches, so a change of mode rebuilds it
            // without running this builder and its listeners again.
            return {body(state, close, scheme)};
        },
        [header = header(), close, scheme](ViewRef &ref) {
            QWidget *view = ref.view();
            // The explanation is pushed onto the sheet from this header's view and gets the same
            // scheme and close callback as the print page.
            auto *explain = new CIconButton(screen_icons::info, [view, close, scheme] {
                SheetFrame::push(view, [scheme, &close](const SheetOpening &opening) {
                    return PrintingExplanationSheetPage(*scheme, true, close).build(opening.container);
                });
            });
            explain->setObjectName(QStringLiteral("printingExplanationButton"));
            return header.build(localised(&Translations::printItems), {explain});
        },
        options);
}

} // namespace tovrik
