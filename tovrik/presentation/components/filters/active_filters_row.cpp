/*
 * Turns a filter into the row's chips. The ConsumerView draws nothing and serves as a trigger: a
 * change in a watched provider runs its builder again, which works out the chip list and pushes it
 * into m_chips with setChips. A removed chip comes back through the callback given to m_chips;
 * when that writes itemsFilterProvider and the row shows that filter, the watch runs again and the
 * chips follow.
 */
#include "tovrik/presentation/components/filters/active_filters_row.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/components/filters/active_filter_chips.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

ActiveFiltersRow::ActiveFiltersRow(std::optional<ItemsFilter> givenFilter, std::function<void(const ItemsFilter &)> onFilterChanged,
                                   QWidget *parent)
    : QWidget(parent)
{
    m_chips = new ActiveFilterChips([this, onFilterChanged](const ItemsFilter &changed) {
        if (onFilterChanged)
            onFilterChanged(changed);
        else
            ProviderScope::of(this).notifier(itemsFilterProvider).setState(changed);
    });
    // Only watches: the chips keep their own state (the filter they last entered with).
    auto *watch = new ConsumerView([this, givenFilter](ViewRef &ref) -> QWidget * {
        const TranslationsPtr texts = ref.watch(translationsProvider);
        // A given filter is the copy captured at construction, so showing another one needs a new
        // row.
        const ItemsFilter filter = givenFilter ? *givenFilter : ref.watch(itemsFilterProvider);
        const AppLocale locale = ref.watch(currentLocaleProvider);
        const auto labels = ref.watch(watchLabelsCallProvider(std::optional<LabelsFilter>()));
        const bool syncOn = ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.isSyncEnabled; }));
        // Chip texts need the label names, so an empty list goes out until they are there; the
        // dereference of `labels` below relies on this check.
        if (!labels.hasValue() || labels.hasError()) {
            m_chips->setChips(filter, {});
            return nullptr;
        }
        QHash<QString, QString> names;
        if (syncOn) {
            const auto members = ref.watch(memberUsersStreamProvider(ref.watch(currentOrganizationIdProvider)));
            // A reload that still holds an earlier value passes on, so the chips don't vanish
            // meanwhile.
            if (members.isLoading() && !members.hasValue()) {
                m_chips->setChips(filter, {});
                return nullptr;
            }
            // With an error `names` stays empty, as it does with sync off, and user ids then show
            // shortened.
            if (!members.hasError())
                for (const MemberUser &m : members.valueOrNull().value_or(QList<MemberUser>()))
                    names.insert(m.userId, m.name.value_or(m.email.value_or(QString())));
        }
        m_chips->setChips(filter, ItemsFilterDisplayExtension::toActiveFilterItems(filter, *labels.valueOrNull(), locale.languageCode(),
                                                                                   *texts, names));
        return nullptr;
    });
    watch->setFixedHeight(0);
    Column{watch, m_chips}.attachTo(this);
}

void ActiveFiltersRow::setGapBelow(int below)
{
    // The gap is a margin in the chips' own layout, which must exist before this call.
    m_chips->layout()->setContentsMargins(0, 0, 0, below);
}

} // namespace tovrik
