/*
 * Shows what an import will create, runs it and ends on the success page. The summary is built by
 * a ConsumerView that watches the import state, while the button or progress below it sits in a
 * separate area that fillAction refills, so starting an import does not rebuild the long summary.
 * The build stores the valid count and the import type for fillAction to use. handleImport sets
 * the running flag and refills the area, progress reports go through setProgress, and the result
 * either brings the button back or queues a rebuild that shows the success page.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_confirm_step.h"

#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_texts.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_success_page.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/components/info/c_summary_card.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QPointer>
#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// A total below 1 gives a value of 0 and so avoids a division by zero. For 3 of 12 the bar stands
// at 0.25 and reads "3/12".
CProgressBar::Options progressOptions(int current, int total)
{
    return {.value = total < 1 ? 0.0 : qreal(current) / total,
            .title = bulkInsertText([](const auto &b) { return b.importing(); }),
            .valueText = QStringLiteral("%1/%2").arg(current).arg(total),
            .accentColor = CAccentColor::primary};
}

// The names of the valid label rows of one kind, in row order.
QList<UiText> labelNames(const QList<ImportLabelRow> &rows, LabelType type)
{
    QList<UiText> names;
    for (const ImportLabelRow &row : rows) {
        if (row.status == ImportRowStatus::valid && row.resolvedType == type)
            names.append(row.name);
    }
    return names;
}

// Keeps row order and repeated names; rows with any status but valid are left out.
QList<UiText> itemNames(const QList<ImportItemRow> &rows)
{
    QList<UiText> names;
    for (const ImportItemRow &row : rows) {
        if (row.status == ImportRowStatus::valid)
            names.append(row.name);
    }
    return names;
}

} // namespace

BulkInsertConfirmStep::BulkInsertConfirmStep(std::function<void()> onLeave, QWidget *parent)
    : QWidget(parent), m_onLeave(std::move(onLeave))
{
    // This function runs again when the watched state changes or when rebuild is called. It reads
    // m_done as well, which is not part of that state, so a change of m_done needs an explicit
    // rebuild.
    m_content = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        const ImportState state = ref.watch(importStateProvider);
        // The success branch below returns without calling fillAction, so the pointer has to be
        // cleared here for progressBar() to be null once the import is done. In the other branch
        // fillAction sets it again if an import is running.
        m_bar = nullptr;
        // Checked before the state is used, so later state changes keep showing the success page
        // with the counts stored when the import ended.
        if (m_done) {
            if (m_action)
                m_action->hide();
            return new BulkInsertSuccessPage(m_doneType, m_createdCount, m_skippedCount, m_onLeave);
        }

        const bool labels = state.importType == ImportType::labels;
        const int valid = state.validCount();
        QList<LayoutItem> column;

        CStatusHeader::Options header;
        header.icon = CIcons::check;
        header.title = bulkInsertText([](const auto &b) { return b.readyToImport(); });
        header.subtitle = labels ? bulkInsertText([valid](const auto &b) { return b.labelsWillBeCreated(valid); })
                                 : bulkInsertText([valid](const auto &b) { return b.itemsWillBeCreated(valid); });
        header.accentColor = CAccentColor::green;
        column.append(new CStatusHeader(header));
        column.append(gap(32));

        if (labels) {
            struct Kind {
                LabelType type;
                UiText title;
                IconData icon;
                CAccentColor accent;
            };
            const Kind kinds[] = {
                {LabelType::location, bulkInsertText([](const auto &b) { return b.locations(); }), CIcons::mapPin, CAccentColor::orange},
                {LabelType::type, bulkInsertText([](const auto &b) { return b.types(); }), CIcons::shapes, CAccentColor::purple},
                {LabelType::tag, bulkInsertText([](const auto &b) { return b.tags(); }), CIcons::tag, CAccentColor::green},
            };
            // The array order fixes the card order. With two valid locations, no types and one
            // tag, the summary has a locations card and then a tags card.
            for (const Kind &kind : kinds) {
                const QList<UiText> names = labelNames(state.labelRows, kind.type);
                if (names.isEmpty())
                    continue;
                auto *card = new CSummaryCard(kind.title, kind.icon, kind.accent, names);
                card->setObjectName(QStringLiteral("summary_") + enumName(kind.type));
                column.append(card);
                column.append(gap(Spacing::medium));
            }
            column.append(gap(Spacing::small));
            column.append(new CInfoBanner({.icon = screen_icons::info,
                                               .title = bulkInsertText([](const auto &b) { return b.randomColorIconTitle(); }),
                                               .message = bulkInsertText([](const auto &b) { return b.randomColorIconSubtitle(); }),
                                               .accentColor = CAccentColor::yellow}));
            column.append(gap(Spacing::xLarge));
        } else {
            auto *card = new CSummaryCard(bulkInsertText([](const auto &b) { return b.items(); }), CIcons::package, CAccentColor::primaryLight,
                                          itemNames(state.itemRows));
            card->setObjectName(QStringLiteral("summary_items"));
            column.append(card);
            column.append(gap(Spacing::medium));
            column.append(new CInfoBanner({.icon = screen_icons::info,
                                               .title = bulkInsertText([](const auto &b) { return b.itemsInfo(); }),
                                               .accentColor = CAccentColor::yellow}));
            column.append(gap(Spacing::xLarge));
        }

        // Both fields must be set before fillAction, which reads them for the button text. It also
        // runs outside this build, when an import starts or fails, and then uses the values left
        // here.
        m_valid = valid;
        m_labels = labels;
        fillAction();
        // Takes up spare height so that a short summary stays at the top.
        column.append(stretch());
        return Column(column).margins(0, Spacing::large, 0, Spacing::large).widget();
    });
    // The import button stays in view below the summary, which scrolls (it may list thousands).
    m_action = new QWidget(this);
    m_action->setObjectName(QStringLiteral("importAction"));
    // Gives the area an empty layout right away, because fillAction empties and fills m_action's
    // layout without checking that there is one.
    Column{}.margins(0, Spacing::medium, 0, 0).attachTo(m_action); // the progress or the import button, as the import moves on
}

// The content is measured (and so built) only once the step sits in the wizard's provider scope.
void BulkInsertConfirmStep::showEvent(QShowEvent *event)
{
    // The content has no parent until the first show, so this test makes the attaching happen once
    // and later shows leave the layout alone.
    if (!m_content->parentWidget())
        Column{grow(new SegmentScrollView(m_content, this)), m_action.data()}.attachTo(this);
    QWidget::showEvent(event);
}

// The import button, or while importing the progress and the busy button. Only this part changes
// when an import starts or fails: the summary above it may list thousands of names.
void BulkInsertConfirmStep::fillAction()
{
    if (!m_action)
        return;
    // After a finished import the area stays hidden, whatever is placed in it.
    m_action->setVisible(!m_done);
    QLayout *layout = m_action->layout();
    // takeAt hands the layout item over to the caller, so it is deleted here; the widget inside
    // does not belong to the item and is disposed of separately.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now to keep it from
            // showing beside its replacement.
            old->hide();
            old->deleteLater(); // the button that asked may still be in its handler
        }
        delete item;
    }
    // The old bar is inside a widget that was just scheduled for deletion, so the pointer is
    // dropped before a progress report can use it.
    m_bar = nullptr;
    if (m_importing) {
        // Starts from the stored numbers, not from zero, so a refill in the middle of an import
        // keeps the progress reached so far.
        m_bar = new CProgressBar(progressOptions(m_current, m_total));
        m_bar->setObjectName(QStringLiteral("importProgress"));
        auto *busy = new CButton(CButtonType::primaryDisabled, CButtonSize::large, bulkInsertText([](const auto &b) { return b.importing(); }));
        busy->setObjectName(QStringLiteral("importing"));
        busy->setFullWidth(true);
        auto *spinner = new ProgressSpinner(20);
        spinner->setStrokeWidth(2);
        // The spinner takes its colour from the busy button's own style, so it matches the
        // button's text.
        spinner->setColor([busy](const CustomColorScheme &) { return busy->style().content; });
        busy->setLeading(spinner);
        layout->addWidget(Column{m_bar, gap(Spacing::small), busy}.widget());
        return;
    }
    // A local copy lets the text functions below capture the number itself instead of this step.
    const int valid = m_valid;
    auto *import = new CButton(CButtonType::primary, CButtonSize::large,
                               m_labels ? bulkInsertText([valid](const auto &b) { return b.importLabels(valid); })
                                        : bulkInsertText([valid](const auto &b) { return b.importItems(valid); }),
                               [this] { handleImport(); });
    import->setObjectName(QStringLiteral("import"));
    import->setIcon(screen_icons::arrowSquareIn);
    import->setFullWidth(true);
    layout->addWidget(import);
}

// Called after a successful import to swap the summary for the success page, since setting m_done
// does not trigger a build by itself.
void BulkInsertConfirmStep::rebuild()
{
    // On the next pass: the button that asked is among what the build replaces.
    QMetaObject::invokeMethod(m_content, &ConsumerView::rebuild, Qt::QueuedConnection);
}

// The numbers are stored before the signal goes out, so a slot that reads progressCurrent() or
// progressTotal() sees the new values. The signal is sent even when there is no bar to update.
void BulkInsertConfirmStep::setProgress(int current, int total)
{
    m_current = current;
    m_total = total;
    if (m_bar)
        m_bar->setOptions(progressOptions(current, total));
    emit progressChanged(current, total);
}

// Looks up the state through the provider scope around this step, so it must be called while the
// step sits in the wizard.
void BulkInsertConfirmStep::handleImport()
{
    // A second call during a running import does nothing.
    if (m_importing)
        return;
    ImportStateNotifier &notifier = ProviderScope::of(this).notifier(importStateProvider);
    const ImportState state = ProviderScope::of(this).read(importStateProvider);
    // Set before fillAction, which reads it to choose the busy view, and before executeImport, so
    // the flag is already up when the first report or result arrives.
    m_importing = true;
    m_current = 0;
    // Until the first report arrives the bar shows zero of the valid rows; from then on the total
    // is the one reported.
    m_total = state.validCount();
    fillAction();
    // The progress callback is handed to the notifier and may be called after this step is gone;
    // the guarded pointer is null by then and the report is dropped.
    const QPointer<BulkInsertConfirmStep> self(this);
    // The import type is captured at the start, so the success page is told what was imported even
    // if the state has changed by the time the result comes.
    foundation::onSettled(notifier
        .executeImport([self](int current, int total) {
            if (self)
                self->setProgress(current, total);
        }), this, [this, type = state.importType](const foundation::Either<RepositoryErrorPtr, ImportResult> &result) {
            // Cleared for both outcomes; after a failure fillAction then puts the import button
            // back, so the user can try again.
            m_importing = false;
            if (result.isLeft()) {
                const RepositoryErrorPtr error = result.left();
                CFlashBarExtension::showCErrorBar(
                    this, localised([error](const Translations &t) { return t.bulkInsert().importFailed(error->errorMessage(t).title()); }),
                    CIcons::warning);
            } else {
                // The counts and the type are kept in fields because the success page is made
                // later, in the queued build.
                m_createdCount = result.right().createdCount;
                m_skippedCount = result.right().skippedCount;
                m_doneType = type;
                // The busy button stays in place until the queued build hides the action area, so
                // the import button does not reappear in between.
                m_done = true;
            }
            if (m_done)
                rebuild();
            else
                fillAction();
        });
}

} // namespace tovrik
