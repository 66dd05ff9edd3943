/*
 * Loads the labels that change entries refer to as one map by id, then resolves entries against
 * that map without further reads. loadLabelsAsMap runs first for the whole list, fromChangelog
 * then works on each entry, and applyTo puts its outcome into a record. resolveElementLabelTypes
 * reads the same map and gives the type that fromChangelog takes as an argument. A label that
 * cannot be found is no error here: it becomes none or is left out.
 */
#include "tovrik/application/use_cases/changelog/changelog_label_resolver.h"

#include "tovrik/domain/changelog/changelog_with_related_data.h"
#include "tovrik/domain/filters/labels_filter.h"

#include "foundation/first_value.h"
#include "foundation/futures.h"

namespace tovrik {

namespace {

// Gives none both for a missing id and for an id without a label, so the caller cannot tell the
// two apart.
std::optional<Label> labelOf(const QHash<QString, Label> &labels, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    const auto found = labels.constFind(*id);
    return found == labels.cend() ? std::nullopt : std::optional<Label>(*found);
}

// Keeps the order of the ids and drops unknown ones: a, x, b with no label x gives the labels a
// and b. When nothing is found the result is none, not an empty list.
std::optional<QList<Label>> labelsOf(const QHash<QString, Label> &labels, const QStringList &ids)
{
    QList<Label> found;
    for (const QString &id : ids) {
        if (const auto label = labels.constFind(id); label != labels.cend())
            found.append(*label);
    }
    return found.isEmpty() ? std::nullopt : std::optional<QList<Label>>(found);
}

} // namespace

QFuture<QHash<QString, Label>> ChangelogLabelResolver::loadLabelsAsMap(const OrderedSet<QString> &ids) const
{
    if (ids.isEmpty())
        return foundation::readyFuture(QHash<QString, Label>{});
    LabelsFilter filter;
    filter.ids = ids.values();
    // Takes only the first list of the watch, so the map is a snapshot and later label edits do
    // not reach it.
    return foundation::firstValue(m_labels->watchLabels(filter)).then([](const QList<Label> &labels) {
        QHash<QString, Label> byId;
        for (const Label &label : labels)
            byId.insert(label.id, label);
        return byId;
    });
}

// Entries about other elements are skipped, and a label missing from the map gets no type, so a
// lookup in the result must allow for absence.
QHash<QString, LabelType> ChangelogLabelResolver::resolveElementLabelTypes(const QList<Changelog> &entries,
                                                                          const QHash<QString, Label> &labels)
{
    QHash<QString, LabelType> types;
    for (const Changelog &entry : entries) {
        if (entry.elementType != ChangelogElementType::label)
            continue;
        if (const auto label = labels.constFind(entry.elementId); label != labels.cend())
            types.insert(entry.elementId, label->type);
    }
    return types;
}

ResolvedChangelogLabels ResolvedChangelogLabels::fromChangelog(const Changelog &entry, std::optional<LabelType> elementLabelType,
                                                               const QHash<QString, Label> &labels)
{
    ResolvedChangelogLabels resolved;
    // Resolves the two sides of a change independently: a typeId going from none to a known t1
    // leaves oldType none and sets newType. An entry without the field leaves both untouched,
    // hence none.
    const auto pair = [&](const char *field, std::optional<Label> &oldLabel, std::optional<Label> &newLabel) {
        if (const std::optional<ChangeValue> change = changeOf(entry, field)) {
            oldLabel = labelOf(labels, change->oldValue);
            newLabel = labelOf(labels, change->newValue);
        }
    };
    pair("locationId", resolved.oldLocation, resolved.newLocation);
    pair("typeId", resolved.oldType, resolved.newType);
    pair("parentId", resolved.oldParentLabel, resolved.newParentLabel);
    // A "tags" change takes precedence: once it is present "labelIds" is not read, even if none of
    // its tags resolve.
    if (const std::optional<ChangeValue> tags = changeOf(entry, "tags")) {
        if (tags->oldValue)
            resolved.oldTags = labelsOf(labels, splitChangelogTagIds(*tags->oldValue));
        if (tags->newValue)
            resolved.newTags = labelsOf(labels, splitChangelogTagIds(*tags->newValue));
    } else if (const std::optional<ChangeValue> labelIds = changeOf(entry, "labelIds"); labelIds && labelIds->oldValue) {
        resolved.oldTags = labelsOf(labels, parseChangelogLabelIdList(*labelIds->oldValue));
    }
    resolved.elementLabelType = elementLabelType;
    return resolved;
}

// Overwrites all nine fields, those that are none included, so values set on the record earlier
// are lost. A field added to the struct has to be copied here too.
void ResolvedChangelogLabels::applyTo(ChangelogWithRelatedData &record) const
{
    record.oldLocation = oldLocation;
    record.newLocation = newLocation;
    record.oldType = oldType;
    record.newType = newType;
    record.oldTags = oldTags;
    record.newTags = newTags;
    record.oldParentLabel = oldParentLabel;
    record.newParentLabel = newParentLabel;
    record.elementLabelType = elementLabelType;
}

} // namespace tovrik
