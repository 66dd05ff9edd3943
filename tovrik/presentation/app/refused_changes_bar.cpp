#include "tovrik/presentation/app/refused_changes_bar.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <QPointer>
#include <QWidget>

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
