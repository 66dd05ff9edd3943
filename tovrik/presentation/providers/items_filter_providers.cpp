#include "tovrik/presentation/providers/items_filter_providers.h"

#include "foundation/keyed_debouncer.h"
#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_items_filter.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"

namespace tovrik {

namespace {

// The filter with the search set to the trimmed text, or cleared when that is empty.
ItemsFilter withSearchQuery(const ItemsFilter &filter, const QString &trimmed)
{
    return filter.copyWith({.searchQuery = trimmed.isEmpty() ? std::optional<QString>() : std::optional<QString>(trimmed)});
}

// Hands the trimmed text to `apply` once `key` has been quiet for the search delay.
void debounceSearchQuery(foundation::Ref &ref, const QString &key, QObject *context, const QString &text,
                         std::function<void(const QString &)> apply)
{
    ref.read(keyedDebouncerProvider)->debounce(key, kSearchQueryDelay, context, [apply = std::move(apply), trimmed = text.trimmed()] {
        apply(trimmed);
    });
}

} // namespace

ItemsFilter ItemsFilterNotifier::build(foundation::Ref &ref)
{
    const ItemsFilter stored =
        ref.watch(localSettingsNProvider.select([](const LocalSettings &s) { return s.itemsFilter; })).value_or(ItemsFilter{});
    ref.watch(updateItemsFilterProvider);
    // Rebuilt for another reason than a newly stored filter: ours stays.
    if (m_seenStored == stored)
        return state();
    m_seenStored = stored;

    const auto echo = std::find_if(m_writes.begin(), m_writes.end(), [&stored](const Write &w) { return w.filter == stored; });
    if (echo == m_writes.end()) {
        // Stored by someone else (a reset of the settings): it replaces ours, older writes included.
        m_writes.clear();
        return stored;
    }
    m_writes.erase(m_writes.begin(), std::next(echo));
    // A newer filter of ours is still on its way to the settings: keep showing it.
    return m_writes.empty() ? stored : state();
}

void ItemsFilterNotifier::setState(ItemsFilter filter)
{
    if (filter == state())
        return;
    Notifier::setState(filter);
    const quint64 id = ++m_nextWriteId;
    m_writes.push_back(Write{id, filter});
    const auto forget = [this, id] {
        std::erase_if(m_writes, [id](const Write &w) { return w.id == id; });
    };
    try {
        foundation::onFailed(ref().read(updateItemsFilterProvider)->call(filter), &m_context, forget);
    } catch (...) {
        // Not reported on screen: the filter in memory stays as set.
        forget();
    }
}

void ItemsFilterNotifier::updateSearchQuery(const QString &text)
{
    debounceSearchQuery(ref(), kSearchQueryKey, &m_context, text, [this](const QString &trimmed) { setState(withSearchQuery(state(), trimmed)); });
}

void ItemsFilterNotifier::clearSearchQuery()
{
    ref().read(keyedDebouncerProvider)->cancel(kSearchQueryKey);
    setState(state().copyWith({.searchQuery = std::optional<QString>()}));
}

ItemsFilter ItemsFilterSelectionNotifier::build(foundation::Ref &)
{
    return ItemsFilter{};
}

void ItemsFilterSelectionNotifier::updateSearchQuery(const QString &text)
{
    debounceSearchQuery(ref(), kSearchQueryKey, &m_context, text, [this](const QString &trimmed) { setState(withSearchQuery(state(), trimmed)); });
}

} // namespace tovrik
