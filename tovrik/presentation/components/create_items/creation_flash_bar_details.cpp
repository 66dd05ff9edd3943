/*
 * Turns the ids given to new items into readable rows of heading and value. The lookups run one
 * after another, location, then type, then tags, each continuing on the main thread, and the rows
 * are put together once the tags have answered. A missing id or a failed read becomes an empty
 * answer inside the helpers, so one unreadable label costs its own row and not the whole result.
 */
#include "tovrik/presentation/components/create_items/creation_flash_bar_details.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/localised.h"

#include "foundation/first_value.h"
#include "foundation/futures.h"

namespace tovrik {

using tovrik_ui::CFlashBarDetail;

namespace {

// The label's name, or none when it does not exist or cannot be read.
QFuture<std::optional<QString>> labelName(foundation::ProviderContainer &container, const std::optional<QString> &id)
{
    // A ready future lets the caller chain on the result in the same way whether or not there is
    // an id.
    if (!id)
        return QtFuture::makeReadyFuture(std::optional<QString>());
    // Takes the first value of the watch as the answer. The failure handler stands last, so it
    // covers the read as well as the step that picks the name.
    return foundation::firstValue(container.read(watchLabelProvider)->call(*id))
        .then(foundation::mainThreadContext(), [](const std::optional<Label> &label) { return label ? std::optional(label->name) : std::nullopt; })
        .onFailed(foundation::mainThreadContext(), [] { return std::optional<QString>(); });
}

QFuture<QStringList> tagNames(foundation::ProviderContainer &container, const QStringList &tagIds)
{
    // Returns before a filter is built, so the query never runs with an empty list of ids.
    if (tagIds.isEmpty())
        return QtFuture::makeReadyFuture(QStringList());
    LabelsFilter filter;
    filter.ids = tagIds;
    // The loop below keeps the order of the query, so this sort decides the order of the names in
    // the joined text.
    filter.sortBy = LabelSortField::name;
    filter.descending = false;
    // Only the tags that were given are to be named, not the labels beneath them.
    filter.includeDescendants = false;
    return foundation::firstValue(container.read(watchLabelsProvider)->call(filter))
        .then(foundation::mainThreadContext(),
              [](const QList<Label> &labels) {
                  QStringList names;
                  for (const Label &label : labels)
                      names.append(label.name);
                  return names;
              })
        .onFailed(foundation::mainThreadContext(), [] { return QStringList(); });
}

} // namespace

QFuture<QList<CFlashBarDetail>> buildCreationFlashBarDetails(foundation::ProviderContainer &container, qint64 count,
                                                             const std::optional<QString> &locationId,
                                                             const QStringList &tagIds, const std::optional<QString> &typeId)
{
    // The continuations run after this function has returned and hold this pointer, so the
    // container must outlive the returned future.
    foundation::ProviderContainer *c = &container;
    return labelName(container, locationId)
        .then(foundation::mainThreadContext(),
              [c, typeId, tagIds, count](const std::optional<QString> &location) {
                  // Each continuation returns a further future, so the result is a future within a
                  // future. The unwrap at each of the two levels flattens it again; without them
                  // the return type would not match.
                  return labelName(*c, typeId)
                      .then(foundation::mainThreadContext(),
                            [c, tagIds, count, location](const std::optional<QString> &type) {
                                return tagNames(*c, tagIds).then(foundation::mainThreadContext(), [count, location, type](const QStringList &tags) {
                                    QList<CFlashBarDetail> details;
                                    const auto label = [](QString (Translations::*read)() const) { return localised(read); };
                                    // With count 3, a location "Shed", no type and the tags "a"
                                    // and "b" the rows are the count 3, the location "Shed" and
                                    // the tags "a, b". With count 1 the first of these is left
                                    // out.
                                    if (count > 1)
                                        details.append({label(&Translations::count), QString::number(count)});
                                    if (location)
                                        details.append({label(&Translations::location), *location});
                                    if (type)
                                        details.append({label(&Translations::type), *type});
                                    if (!tags.isEmpty())
                                        details.append({label(&Translations::tags), tags.join(QStringLiteral(", "))});
                                    return details;
                                });
                            })
                      .unwrap();
              })
        .unwrap();
}

} // namespace tovrik
