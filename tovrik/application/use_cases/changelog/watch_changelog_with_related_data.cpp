/*
 * Joins the entries of one item's history with the labels they name. call and page differ only in
 * the repository stream they choose; both pass it to withRelatedData, which loads the labels for
 * each delivered list and then builds one record per entry in the same order.
 */
#include "tovrik/application/use_cases/changelog/watch_changelog_with_related_data.h"

#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"

#include "foundation/async_map_in_order.h"

namespace tovrik {

foundation::Stream<QList<ChangelogWithRelatedData>> WatchChangelogWithRelatedData::call(const QString &elementId) const
{
    return withRelatedData(m_changelogs->watchChangelogForElement(elementId, ChangelogElementType::item));
}

foundation::Stream<QList<ChangelogWithRelatedData>> WatchChangelogWithRelatedData::page(const ItemChangelogQuery &query) const
{
    return withRelatedData(m_changelogs->watchChangelogPageForElement(query.itemId, ChangelogElementType::item, query.filter, query.limit,
                                                                       query.stretch));
}

foundation::Stream<QList<ChangelogWithRelatedData>> WatchChangelogWithRelatedData::withRelatedData(const foundation::Stream<QList<Changelog>> &stream) const
{
    // Shared with the callback, which may run long after this method has returned and so must not
    // rely on this object.
    const auto resolver = std::make_shared<ChangelogLabelResolver>(m_labels);
    return foundation::asyncMapInOrder<QList<ChangelogWithRelatedData>>(
        stream, [resolver](const QList<Changelog> &entries) {
            // The entries are captured by copy because the records are built only once the labels
            // have loaded.
            return resolver->loadLabelsAsMap(changelogLabelIds(entries)).then([entries](const QHash<QString, Label> &labels) {
                QList<ChangelogWithRelatedData> records;
                records.reserve(entries.size());
                for (const Changelog &entry : entries) {
                    ChangelogWithRelatedData record{.changelog = entry};
                    if (entry.elementType == ChangelogElementType::label)
                        record.labelId = entry.elementId;
                    // No element type is given here, so elementLabelType stays none in these
                    // records.
                    ResolvedChangelogLabels::fromChangelog(entry, std::nullopt, labels).applyTo(record);
                    records.append(record);
                }
                return records;
            });
        });
}

} // namespace tovrik
