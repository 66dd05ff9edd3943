#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tovrik {

namespace {

// A bar that several refusals joined names more of them than a question does: it stays to be read.
constexpr qsizetype kNamesInBar = 10;
// How long a refusal bar stays unless closed: it reports work undone, so it gives time to read
// each of its lines.
constexpr qint64 kReadingMsPerLine = 2000;

qint64 readingTime(const tovrik_ui::CFlashBar &bar)
{
    return std::max<qint64>(tovrik_ui::CFlashBarExtension::defaultDurationMs, bar.lineCount() * kReadingMsPerLine);
}

tovrik_ui::UiText textOf(const QList<RefusedChanges> &refusals)
{
    return localised([refusals](const Translations &t) { return refusedChangesText(t, refusals, kNamesInBar); });
}

// The refusal bars of a window, each with the refusals it names; it goes with the window. A
// refusal that arrives while a bar still shows joins that bar rather than cover it with another.
class RefusalsShown final : public QObject {
public:
    explicit RefusalsShown(QWidget *window) : QObject(window) {}

    static RefusalsShown *of(const QWidget *context, bool make)
    {
        QWidget *window = context->window();
        for (QObject *child : window->children()) {
            if (auto *shown = dynamic_cast<RefusalsShown *>(child))
                return shown;
        }
        return make ? new RefusalsShown(window) : nullptr;
    }

    // Completes when the bar that tells of `refused` has closed.
    QFuture<void> show(QWidget *context, const RefusedChanges &refused)
    {
        auto closed = std::make_shared<QPromise<void>>();
        closed->start();
        Bar *open = m_bars.isEmpty() ? nullptr : &m_bars.last();
        if (open && open->bar && open->bar->controller() && !open->bar->controller()->isClosing()) {
            open->refusals.append(refused);
            open->closed.push_back(closed);
            open->bar->setContent(textOf(open->refusals));
            open->bar->controller()->restart(readingTime(*open->bar));
            return closed->future();
        }
        tovrik_ui::CFlashBar *bar = tovrik_ui::CFlashBarExtension::showBar(
            context, {textOf({refused}), {}, localised(&Translations::uploadRefusedTitle), {}, tovrik_ui::CFlashBarType::warning},
            tovrik_ui::CFlashBarExtension::defaultDurationMs);
        bar->controller()->restart(readingTime(*bar));
        const quint64 id = ++m_last;
        m_bars.append(Bar{id, bar, {refused}, {closed}});
        // The bar's end, whether it closed, was swiped away or went with its window.
        const QPointer<RefusalsShown> self = this;
        const auto ended = [self, id] {
            if (self)
                self->remove(id);
        };
        bar->controller()->result().then(QtFuture::Launch::Sync, [ended](QFuture<void>) { ended(); }).onCanceled(ended);
        return closed->future();
    }

    QList<RefusedChanges> refusals() const
    {
        QList<RefusedChanges> all;
        for (const Bar &bar : m_bars)
            all.append(bar.refusals);
        return all;
    }

    ~RefusalsShown() override
    {
        for (const Bar &bar : m_bars)
            finish(bar);
    }

private:
    struct Bar {
        quint64 id;
        QPointer<tovrik_ui::CFlashBar> bar;
        QList<RefusedChanges> refusals;
        std::vector<std::shared_ptr<QPromise<void>>> closed;
    };

    static void finish(const Bar &bar)
    {
        for (const auto &promise : bar.closed)
            promise->finish();
    }

    void remove(quint64 id)
    {
        for (qsizetype at = 0; at < m_bars.size(); ++at) {
            if (m_bars[at].id == id) {
                const Bar gone = m_bars.takeAt(at);
                finish(gone);
                return;
            }
        }
    }

    QList<Bar> m_bars;
    quint64 m_last = 0;
};

} // namespace

QString refusedChangesText(const Translations &t, const QList<RefusedChanges> &refused, qsizetype namesShown)
{
    // One edit per item or label, however many of the refusals name it; the newest reading wins.
    QList<RefusedEdit> edits;
    bool waiting = false;
    for (const RefusedChanges &refusal : refused) {
        waiting = waiting || refusal.waiting;
        for (const RefusedEdit &edit : refusal.edits) {
            const auto same = std::find_if(edits.begin(), edits.end(),
                                           [&edit](const RefusedEdit &seen) { return seen.table == edit.table && seen.id == edit.id; });
            if (same == edits.end())
                edits.append(edit);
            else
                *same = RefusedEdit{edit.table, edit.id, edit.name.isEmpty() ? same->name : edit.name,
                                    edit.refusedName.isEmpty() ? same->refusedName : edit.refusedName};
        }
    }
    QStringList names;
    for (const RefusedEdit &edit : edits) {
        if (edit.name.isEmpty())
            continue;
        if (edit.refusedName.isEmpty())
            names.append(edit.name);
        else if (edit.refusedName == edit.name)
            names.append(t.uploadRefusedRename(edit.name));
        else
            names.append(t.uploadRefusedRenameTo(edit.name, edit.refusedName));
    }
    const int n = int(edits.size());
    if (names.isEmpty())
        return waiting ? t.uploadRefusedWaitingMessageUnnamed(n) : t.uploadRefusedMessageUnnamed(n);
    QString shown = names.mid(0, namesShown).join(QStringLiteral(", "));
    if (names.size() > namesShown)
        shown += QStringLiteral(", …");
    return waiting ? t.uploadRefusedWaitingMessage(n, shown) : t.uploadRefusedMessage(n, shown);
}

QFuture<void> showRefusedChanges(QWidget *context, const RefusedChanges &refused)
{
    return RefusalsShown::of(context, true)->show(context, refused);
}

QList<RefusedChanges> refusalsShowing(const QWidget *context)
{
    const RefusalsShown *shown = RefusalsShown::of(context, false);
    return shown ? shown->refusals() : QList<RefusedChanges>();
}

} // namespace tovrik
