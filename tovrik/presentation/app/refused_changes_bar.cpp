#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

namespace tovrik {

namespace {

constexpr qsizetype kNamesShown = 3;

} // namespace

QString refusedChangesText(const Translations &t, const QList<RefusedChanges> &refused)
{
    qsizetype changes = 0;
    QStringList names;
    for (const RefusedChanges &refusal : refused) {
        changes += refusal.changes;
        names += refusal.names;
    }
    const int n = int(changes);
    if (names.isEmpty())
        return t.uploadRefusedMessageUnnamed(n);
    QString shown = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        shown += QStringLiteral(", …");
    return t.uploadRefusedMessage(n, shown);
}

QFuture<void> showRefusedChanges(QWidget *context, const RefusedChanges &refused)
{
    const tovrik_ui::UiText message = localised([refused](const Translations &t) { return refusedChangesText(t, {refused}); });
    return tovrik_ui::CFlashBarExtension::showCWarningBar(context, message, localised(&Translations::uploadRefusedTitle));
}

} // namespace tovrik
