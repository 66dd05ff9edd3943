#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

namespace tovrik {

namespace {

constexpr qsizetype kNamesShown = 3;

} // namespace

QFuture<void> showRefusedChanges(QWidget *context, qsizetype changes, const QStringList &names)
{
    const int n = int(changes);
    QString shown = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        shown += QStringLiteral(", …");
    const tovrik_ui::UiText message = names.isEmpty()
                                          ? localised([n](const Translations &t) { return t.uploadRefusedMessageUnnamed(n); })
                                          : localised([n, shown](const Translations &t) { return t.uploadRefusedMessage(n, shown); });
    return tovrik_ui::CFlashBarExtension::showCWarningBar(context, message, localised(&Translations::uploadRefusedTitle));
}

} // namespace tovrik
