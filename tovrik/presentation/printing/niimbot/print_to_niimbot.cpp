/*
 * Runs a print job as a chain of futures: load the items, expand them into one entry per copy,
 * render and send the labels one at a time, then stamp the items. The printing flag and the
 * progress live in the container, where other widgets can watch them. The outcome of the chain
 * comes together in one handler in start(), which either finishes the run or stamps what was
 * printed before reporting the failure.
 */
#include "tovrik/presentation/printing/niimbot/print_to_niimbot.h"

#include "tovrik/application/services/niimbot/niimbot_printing_states.h"
#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/application/use_cases/niimbot/niimbot_use_case_providers.h"
#include "tovrik/application/use_cases/niimbot/print_niimbot_labels.h"
#include "tovrik/application/use_cases/printing/items_to_print.h"
#include "tovrik/domain/errors/ble_error.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/printing/niimbot/niimbot_label_image.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"

#include "foundation/futures.h"
#include "foundation/on_settled.h"

#include <algorithm>

namespace tovrik {

namespace {

// One run: what it read when the button was pressed, and where it stands.
class NiimbotPrintRun : public std::enable_shared_from_this<NiimbotPrintRun> {
public:
    // m_texts is read through m_host, since the parameter has already been moved from; m_host must
    // therefore stay declared before m_texts. The texts and settings are taken once, so changes
    // made during the run do not reach it.
    NiimbotPrintRun(foundation::ProviderContainer &container, NiimbotPrintHostPtr host)
        : m_container(container), m_host(std::move(host)), m_texts(m_host->translations()),
          m_state(container.read(printingFormatStateProvider))
    {
    }

    // Needs the run to be owned by a shared_ptr already. The callbacks' copies of self keep it
    // alive after printToNiimbot has let go of its own pointer.
    QFuture<void> start()
    {
        // The flag goes up before the items are loaded, and leftover progress is cleared, so no
        // earlier label is shown while loading.
        setPrinting(true);
        m_container.notifier(niimbotPrintingProgressStateProvider).clear();
        auto self = shared_from_this();
        QFuture<void> run;
        try {
            run = foundation::onSettled(readItemsToPrint(m_container, m_state), lifetime(),
                                        [self](const QList<ItemWithLabels> &items) { return self->printItems(items); })
                      .unwrap();
        } catch (...) {
            // An exception thrown before there is a future becomes a failed future, so it takes
            // the same path below and the printing flag does not stay set.
            run = foundation::failedFuture<void>(std::current_exception());
        }
        // Taking the future itself instead of its value lets this callback see a failure as well
        // as a success.
        return foundation::onSettled(run, lifetime(), [self](QFuture<void> done) {
            try {
                // The future has settled by now, so this does not block; it only rethrows a stored
                // exception.
                done.waitForFinished();
            } catch (...) {
                // Captured inside the catch block because the stamping callback may need it after
                // the block has been left.
                const std::exception_ptr failure = std::current_exception();
                // The labels that came out before the failure are on paper: they are stamped.
                if (self->m_labelsPrinted > 0) {
                    const NiimbotPrintedPart part = niimbotPrintedPart(self->m_state, self->m_items, self->m_labelsPrinted);
                    return foundation::onSettled(PrintPdfActions::trackPrintingSession(self->m_container, part.state, part.items),
                                                 self->lifetime(), [self, failure] { self->failed(failure); });
                }
                self->failed(failure);
                return QtFuture::makeReadyFuture();
            }
            self->finish();
            return QtFuture::makeReadyFuture();
        }).unwrap();
    }

private:
    // Each step of the run waits on the container's lifetime, never past it.
    QObject *lifetime() const { return m_container.lifetime(); }

    QFuture<void> printItems(const QList<ItemWithLabels> &items)
    {
        // Kept for the stamping at the end, which works on items while m_job holds single copies.
        m_items = items;
        m_job = niimbotPrintJob(m_state, items);
        // A list whose every count is 0 prints nothing either.
        if (m_job.isEmpty()) {
            showError(m_texts->noItemsToPreview());
            return QtFuture::makeReadyFuture();
        }
        return printFrom(0);
    }

    // Prints the label at index and calls itself for the next one when the printer's future has
    // settled, so two labels are never sent at once. An index equal to the job's size means that
    // all are done.
    QFuture<void> printFrom(int index)
    {
        if (index == m_job.size())
            return completed();
        const NiimbotPrintJobEntry &entry = m_job[index];
        m_container.notifier(niimbotPrintingProgressStateProvider)
            .set(NiimbotPrintingProgress{.index = index, .total = int(m_job.size()), .itemName = entry.itemName});
        const auto printer = m_container.read(printNiimbotLabelsProvider);
        // The image is sized for the head of the same printer object that receives it two lines
        // below.
        const QImage label = renderNiimbotLabel(entry.data.contentFor(m_state, labelDateLocaleTag()), m_state.labelSize, printer->printHead());
        auto self = shared_from_this();
        const QFuture<void> printed = printer->call(entry.data.itemCode, m_state.labelSize, label);
        return foundation::onSettled(printed, lifetime(), [self, index] {
            // Counted only after the label has printed: if the third label of five fails, index is
            // 2 and the count stays at 2.
            self->m_labelsPrinted = index + 1;
            return self->printFrom(index + 1);
        }).unwrap();
    }

    // The success message waits for the stamping, so it does not appear before the items are
    // recorded.
    QFuture<void> completed()
    {
        auto self = shared_from_this();
        return foundation::onSettled(PrintPdfActions::trackPrintingSession(m_container, m_state, m_items), lifetime(), [self] {
            if (self->m_host->isMounted())
                self->m_host->showSuccessFlashBar(self->m_texts->printComplete());
        });
    }

    void showError(const QString &message)
    {
        if (m_host->isMounted())
            m_host->showErrorFlashBar(message);
    }

    void failed(std::exception_ptr failure)
    {
        showError(printerFailureText(failure, *m_texts));
        finish();
    }

    void setPrinting(bool printing) { m_container.notifier(niimbotPrintingStateProvider).setPrinting(printing); }

    void finish()
    {
        setPrinting(false);
        m_container.notifier(niimbotPrintingProgressStateProvider).clear();
    }

    // Held by reference, so the container has to outlive the run's work; lifetime() ties the
    // callbacks to it.
    foundation::ProviderContainer &m_container;
    NiimbotPrintHostPtr m_host;
    TranslationsPtr m_texts;
    PrintingFormatState m_state;
    QList<ItemWithLabels> m_items;
    QList<NiimbotPrintJobEntry> m_job;
    int m_labelsPrinted = 0;
};

} // namespace

// Copies of an item stay together: counts of 2 and 1 give A, A, B. A count of 0 adds nothing, so
// the job can be empty although there are items.
QList<NiimbotPrintJobEntry> niimbotPrintJob(const PrintingFormatState &state, const QList<ItemWithLabels> &items)
{
    QList<NiimbotPrintJobEntry> job;
    for (const ItemWithLabels &item : items) {
        const NiimbotLabelData data = NiimbotLabelData::fromItem(item);
        for (int copy = printCopiesOf(state, item.item.id); copy > 0; --copy)
            job.append({data, item.item.name});
    }
    return job;
}

// Walks the items in the same order as niimbotPrintJob, which is what makes a bare label count
// enough to tell who was printed. With counts A 3 and B 2 and four labels printed, A takes 3, one
// is left, and B is listed with 1.
NiimbotPrintedPart niimbotPrintedPart(const PrintingFormatState &state, const QList<ItemWithLabels> &items, int labelsPrinted)
{
    NiimbotPrintedPart part{.state = state, .items = {}};
    QList<PrintingItemState> printed;
    int left = labelsPrinted;
    for (const ItemWithLabels &item : items) {
        if (left <= 0)
            break;
        const int copies = std::min(printCopiesOf(state, item.item.id), left);
        left -= copies;
        // An item without an entry still printed a label, so it has used up its share of the count
        // above even though it is not stamped.
        const bool listed = std::any_of(state.itemsToPrintWithCount.begin(), state.itemsToPrintWithCount.end(),
                                        [&item](const PrintingItemState &entry) { return entry.dbItemId == item.item.id; });
        if (copies > 0 && listed) {
            printed.append({.count = copies, .dbItemId = item.item.id});
            part.items.append(item);
        }
    }
    part.state = state.copyWith({.itemsToPrintWithCount = printed});
    return part;
}

QFuture<void> printToNiimbot(foundation::ProviderContainer &container, NiimbotPrintHostPtr host)
{
    return std::make_shared<NiimbotPrintRun>(container, std::move(host))->start();
}

} // namespace tovrik
