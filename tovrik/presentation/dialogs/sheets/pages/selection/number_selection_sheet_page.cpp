/*
 * Builds a sheet page for choosing a count, with the count held in a provider. The picker writes
 * each new value there, and the change comes back through listeners to the confirm label, the
 * picker and the optional delta line, while the optional hint watches the provider itself.
 * Confirming reads the provider, not the picker. The widgets are created once and then updated in
 * place, so new parts that show the count should listen in the same way.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"

#include "tovrik/presentation/dialogs/sheets/components/count_confirm_label.h"
#include "tovrik/presentation/dialogs/sheets/components/count_delta_line.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/selection_count_sheet_state.h"
#include "tovrik_ui/components/slider/c_count_picker.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Shared by the reads, listeners and writes below, so all of them use the entry keyed by this
// page's id.
const auto countProvider = [] { return selectionCountSheetStateProvider(QString::fromLatin1(NumberSelectionSheetPage::pageId)); };

} // namespace

NumberSelectionSheetPage::NumberSelectionSheetPage(bool canBack, int initialCount, std::function<void()> onClose,
                                                   std::function<void(int)> onConfirm, const CustomColorScheme &colorScheme, UiText title,
                                                   Options options)
    : SheetPageI(colorScheme, canBack, std::move(onClose)),
      m_initialCount(initialCount),
      m_onConfirm(std::move(onConfirm)),
      m_title(std::move(title)),
      m_hintText(std::move(options.hintText)),
      m_minCount(options.minCount),
      m_showDelta(options.showDelta)
{
    // These two fields are inherited, so the member initialiser list cannot set them. Each option
    // is moved from only once, which keeps the piecewise moves valid.
    contextItemName = std::move(options.contextItemName);
    subtitlePrefix = std::move(options.subtitlePrefix);
}

PagedSheetPage NumberSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    // Copies just the context part of the page, so the header builder can still use it when the
    // page object is gone.
    const SheetContextMixin context = *this;
    const InitialWrite initial([count = m_initialCount](foundation::ProviderContainer &c) { c.notifier(countProvider()).setInitial(count); });

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // Only a page that names its context sets a height; otherwise the default of the options
    // stays.
    if (hasContext())
        options.navBarHeight = contextNavBarHeight;
    options.stickyActionBarBuilder = [onConfirm = m_onConfirm, showDelta = m_showDelta](ViewRef &ref) -> QWidget * {
        // Read, not watched: a watch would build the button and its label anew with each change.
        // If this is still the value from before the initial write, the listener below brings the
        // label up to date.
        const CountSelection start = ref.read(countProvider());
        QWidget *view = ref.view();
        // The button gets an empty text because the count label is set as its leading widget. The
        // handler reads the count when pressed, so it hands over the latest one and not the one
        // from this build.
        auto *confirm = new SheetConfirmButton(QString(), [onConfirm, view](bool) {
            if (onConfirm)
                onConfirm(ProviderScope::of(view).read(countProvider()).current);
        });
        // The label follows the count without the button being built again (so the count animates).
        auto *label = new CountConfirmLabel(start.current, start.delta(), showDelta);
        label->setObjectName(QStringLiteral("countConfirmLabel"));
        confirm->button()->setLeading(label);
        ref.listen(countProvider(), [label](const CountSelection &count) { label->setCount(count.current, count.delta()); });
        return confirm;
    };
    return EasySliverSheetPage(
        [initial, hint = m_hintText, minCount = m_minCount, showDelta = m_showDelta](ViewRef &ref) {
            // Scheduled for after this build, so start below may hold an older count; the listener
            // at the end then passes the initial count to the picker and the delta line.
            initial.schedule(ref);
            const CountSelection start = ref.read(countProvider());
            QList<FormRow> rows;
            if (hint) {
                // The hint has a consumer view of its own, so a new count rebuilds only this text
                // and leaves the picker beside it untouched.
                rows.append({{}, {}, new ConsumerView([hint](ViewRef &hintRef) -> QWidget * {
                    const int current = hintRef.watch(countProvider()).current;
                    auto *text = new TextSpanView([hint, current](const CustomColorScheme &s) { return hint(current, s); }, true);
                    text->setAlignment(Qt::AlignHCenter);
                    text->setObjectName(QStringLiteral("countHint"));
                    return text;
                })});
            }
            // The picker reports a change to the provider and does not touch the label or the
            // delta line itself. For example, moving it to 8 sets the provider to 8, and the
            // listeners then give 8 to the label and back to the picker.
            auto *picker = new CCountPicker(
                std::max(start.current, minCount), [view = ref.view()](int value) { ProviderScope::of(view).notifier(countProvider()).setCount(value); },
                minCount, maxCount);
            picker->setObjectName(QStringLiteral("countPicker"));
            rows.append({{}, {}, picker});
            // Stays null without showDelta, which is why the listener tests it before use.
            CountDeltaLine *deltaLine = nullptr;
            if (showDelta) {
                deltaLine = new CountDeltaLine(start.delta());
                deltaLine->setObjectName(QStringLiteral("countDelta"));
                rows.append({{}, {}, deltaLine});
            }
            // The picker and the line follow the count without being built again (so they animate).
            ref.listen(countProvider(), [picker, deltaLine](const CountSelection &count) {
                picker->setValue(count.current);
                if (deltaLine)
                    deltaLine->setDelta(count.delta());
            });
            // The rows are, from top to bottom, the hint if there is one, the picker, and the
            // delta line if asked for.
            return QList<QWidget *>{formRows(rows)};
        },
        [header = header(), title = m_title, context](ViewRef &) { return header.build(title, {}, buildPageSubtitle(context)); }, options);
}

} // namespace tovrik
