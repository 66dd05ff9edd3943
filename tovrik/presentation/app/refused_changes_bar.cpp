#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <algorithm>

namespace tovrik {

namespace {

constexpr qsizetype kNamesShown = 3;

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
    return tovrik_ui::CFlashBarExtension::showCWarningBar(context, message, localised(&Translations::uploadRefusedTitle));
}

} // namespace tovrik
