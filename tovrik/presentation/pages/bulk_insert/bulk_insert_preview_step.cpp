/*
 * Shows the parsed rows as a lazily built list: the validation counts first, then a card per row,
 * then a banner if there are errors. The rows come from the watched import state, and the
 * errors-only filter is a field of this step. Removing a card's row goes through the state's
 * notifier, while switching the filter asks for a rebuild itself. Both the list's length and its
 * index-to-widget function are derived from the same build, and they have to agree.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_preview_step.h"

#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/import_preview_cards.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QPointer>
#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr int kCardGap = 12;

// `widget` with empty space above and below it.
QWidget *spaced(QWidget *widget, int above, int below)
{
    return Column{widget}.margins(0, above, 0, below).widget();
}

// Filtering copies whole rows, so each one keeps its own row number whatever place it takes in the
// shorter list.
template <typename Row>
QList<Row> shownRows(const QList<Row> &rows, bool errorsOnly)
{
    if (!errorsOnly)
        return rows;
    QList<Row> errors;
    for (const Row &row : rows) {
        if (row.status == ImportRowStatus::error)
            errors.append(row);
    }
    return errors;
}

// A card removes its row through the wizard's state.
std::function<void()> removeRowAction(QPointer<QWidget> view, int rowNumber)
{
    // Removal goes by row number and not by list position, because the two differ under the
    // filter: if rows 4 and 9 are the ones with errors, they stand at list indexes 1 and 2. A
    // click after the view is gone does nothing.
    return [view, rowNumber] {
        if (view)
            (void)ProviderScope::of(view).notifier(importStateProvider).removeRow(rowNumber);
    };
}

} // namespace

BulkInsertPreviewStep::BulkInsertPreviewStep(QWidget *parent) : QWidget(parent)
{
    m_content = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const ImportState state = ref.watch(importStateProvider);
        const bool items = state.importType == ImportType::items;
        // The filter is applied to the list of the current import type; the other list is passed
        // through unfiltered and not shown.
        const QList<ImportItemRow> itemRows = shownRows(state.itemRows, m_errorsOnly && items);
        const QList<ImportLabelRow> labelRows = shownRows(state.labelRows, m_errorsOnly && !items);
        const int shown = items ? int(itemRows.size()) : int(labelRows.size());
        const int errorCount = state.errorCount();
        // With the filter on and no row left to show, a single banner takes the place of the
        // cards.
        const bool noErrorsBanner = m_errorsOnly && shown == 0;
        const bool errorsBanner = errorCount > 0;
        // Must match the index cases in `build`. Five rows, two with errors, give 5 + 1 + 1 = 7
        // entries: the counts at 0, cards at 1 to 5 and the error banner at 6. With the filter on
        // the same file gives 2 + 1 + 1 = 4.
        const int count = noErrorsBanner ? 2 : shown + 1 + (errorsBanner ? 1 : 0);
        const QPointer<QWidget> self(this);

        // Captures the rows and counts by value, because the list calls this for single entries
        // after the surrounding function has returned.
        auto build = [=, this](int index) -> QWidget * {
            if (index == 0) {
                ValidationStatsBar::Texts texts{
                    [](int n) { return localised([n](const Translations &t) { return QStringLiteral("%1 %2").arg(n).arg(t.bulkInsert().valid(n)); }); },
                    [](int n) { return localised([n](const Translations &t) { return QStringLiteral("%1 %2").arg(n).arg(t.bulkInsert().errors(n)); }); },
                    localised([](const Translations &t) { return t.bulkInsert().showAll(); }),
                    localised([](const Translations &t) { return t.bulkInsert().errorsOnly(); }),
                };
                // The pointer is typed as a plain widget to suit removeRowAction; the cast back
                // holds because it was made from this step.
                auto *bar = new ValidationStatsBar(state.validCount(), errorCount, m_errorsOnly, [self](bool on) {
                    if (self)
                        static_cast<BulkInsertPreviewStep *>(self.data())->setErrorsOnly(on);
                }, texts);
                bar->setObjectName(QStringLiteral("statsBar"));
                if (!state.encoding)
                    return spaced(bar, 0, 16);
                // The encoding the file was read in, so a wrongly read file shows why.
                auto *encoding = new CInfoBanner(
                    {.icon = screen_icons::fileText,
                     .title = localised([name = *state.encoding](const Translations &t) { return t.bulkInsert().readAsEncoding(name); }),
                     .accentColor = CAccentColor::gray,
                     .variant = CInfoBannerVariant::minimal});
                encoding->setObjectName(QStringLiteral("readAsEncoding"));
                return Column{bar, encoding}.margins(0, 0, 0, Spacing::large).spacing(Spacing::small).widget();
            }
            // Here the count is 2, so the index can only be 1.
            if (noErrorsBanner) {
                auto *banner = new CInfoBanner({.icon = CIcons::check,
                                                .title = localised([](const Translations &t) { return t.bulkInsert().noErrors(); }),
                                                .accentColor = CAccentColor::green});
                banner->setObjectName(QStringLiteral("noErrors"));
                return spaced(banner, 16, 0);
            }
            // This index exists only when the error banner was counted in; otherwise the last
            // entry is the card at `shown`.
            if (index == shown + 1) {
                auto *banner = new CInfoBanner(
                    {.icon = CIcons::warning,
                     .title = localised([errorCount](const Translations &t) { return t.bulkInsert().rowsHaveErrors(errorCount); }),
                     .accentColor = CAccentColor::red});
                banner->setObjectName(QStringLiteral("rowsHaveErrors"));
                return spaced(banner, 8, 0);
            }
            // Entry 0 is the stats bar, so the card at index 1 shows row 0 of the list.
            QWidget *card = nullptr;
            if (items)
                card = new ItemPreviewCard(itemRows[index - 1], removeRowAction(self, itemRows[index - 1].rowNumber));
            else
                card = new LabelPreviewCard(labelRows[index - 1], removeRowAction(self, labelRows[index - 1].rowNumber));
            card->setObjectName(QStringLiteral("previewCard"));
            return spaced(card, 0, kCardGap);
        };
        // Cards of rows with tags or errors are taller; the estimate only places unbuilt rows.
        auto estimate = [](int index, int) { return index == 0 ? 48 : 150; };
        return new LazyColumn(count, build, estimate);
    });
}

// The list is measured (and so built) only once the step sits in the wizard's provider scope.
void BulkInsertPreviewStep::showEvent(QShowEvent *event)
{
    // True just until the first show has attached the content, so showing the step again does not
    // lay it out twice.
    if (!m_content->parentWidget())
        Column{new SegmentScrollView(m_content, this)}.attachTo(this);
    QWidget::showEvent(event);
}

// The filter is not part of the watched state, so a change has to request the rebuild itself;
// setting the same value again does nothing.
void BulkInsertPreviewStep::setErrorsOnly(bool errorsOnly)
{
    if (errorsOnly == m_errorsOnly)
        return;
    m_errorsOnly = errorsOnly;
    // On the next pass: the switch's own button is among what the build replaces.
    QMetaObject::invokeMethod(m_content, &ConsumerView::rebuild, Qt::QueuedConnection);
}

// Null until the step has first been shown, as the list does not exist before that. Each rebuild
// makes a new list, so callers should ask again instead of keeping the pointer.
LazyColumn *BulkInsertPreviewStep::list() const
{
    return m_content->parentWidget() ? qobject_cast<LazyColumn *>(m_content->content()) : nullptr;
}

} // namespace tovrik
