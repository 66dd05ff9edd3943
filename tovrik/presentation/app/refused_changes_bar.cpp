#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tovrik {

namespace {

constexpr qsizetype kNamesShown = 3;

// The refusals a window shows in bars, by bar; it goes with the window.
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

    quint64 add(const RefusedChanges &refused)
    {
        m_shown.append({++m_last, refused});
        return m_last;
    }
    void remove(quint64 bar)
    {
        m_shown.removeIf([bar](const auto &entry) { return entry.first == bar; });
    }
    QList<RefusedChanges> refusals() const
    {
        QList<RefusedChanges> all;
        for (const auto &[bar, refused] : m_shown)
            all.append(refused);
        return all;
    }

private:
    QList<std::pair<quint64, RefusedChanges>> m_shown;
    quint64 m_last = 0;
};

} // namespace

QString refusedChangesText(const Translations &t, const QList<RefusedChanges> &refused)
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
    QString shown = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        shown += QStringLiteral(", …");
    return waiting ? t.uploadRefusedWaitingMessage(n, shown) : t.uploadRefusedMessage(n, shown);
}

QFuture<void> showRefusedChanges(QWidget *context, const RefusedChanges &refused)
{
    const tovrik_ui::UiText message = localised([refused](const Translations &t) { return refusedChangesText(t, {refused}); });
    const QPointer<RefusalsShown> shown = RefusalsShown::of(context, true);
    const quint64 bar = shown->add(refused);
    // The bar's end, whether it closed, was swiped away or went with its window.
    const auto closed = [shown, bar] {
        if (shown)
            shown->remove(bar);
    };
    return tovrik_ui::CFlashBarExtension::showCWarningBar(context, message, localised(&Translations::uploadRefusedTitle))
        .then(QtFuture::Launch::Sync, [closed](QFuture<void>) { closed(); })
        .onCanceled(closed);
}

QList<RefusedChanges> refusalsShowing(const QWidget *context)
{
    const RefusalsShown *shown = RefusalsShown::of(context, false);
    return shown ? shown->refusals() : QList<RefusedChanges>();
}

} // namespace tovrik
