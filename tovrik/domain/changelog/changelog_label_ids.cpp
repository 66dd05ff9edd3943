/*
 * Gathers the label ids that change entries mention, reading each entry's single-label fields
 * first and then its tags. The result is a set, so an id named by several entries appears once.
 * Tag lists come in two text forms, each with its own parser.
 */
#include "tovrik/domain/changelog/changelog_label_ids.h"

namespace tovrik {

std::optional<ChangeValue> changeOf(const Changelog &entry, const char *field)
{
    const QString key = QString::fromLatin1(field);
    // None means the entry has no such field; a field recorded without values still gives a
    // ChangeValue.
    return entry.data.contains(key) ? std::optional<ChangeValue>(entry.data.value(key)) : std::nullopt;
}

QStringList splitChangelogTagIds(const QString &text) { return text.split(u',', Qt::SkipEmptyParts); }

QStringList parseChangelogLabelIdList(const QString &text)
{
    QStringView inner = QStringView(text).trimmed();
    // Each bracket is removed only if present, so "[a, b]" and "a, b" both give a and b. "[]"
    // leaves one empty part, which is dropped below.
    if (inner.startsWith(u'['))
        inner = inner.mid(1);
    if (inner.endsWith(u']'))
        inner.chop(1);
    QStringList ids;
    for (QStringView part : inner.split(u',')) {
        part = part.trimmed();
        if (!part.isEmpty())
            ids.append(part.toString());
    }
    return ids;
}

OrderedSet<QString> changelogLabelIds(const QList<Changelog> &entries)
{
    OrderedSet<QString> ids;
    for (const Changelog &entry : entries) {
        for (const char *field : {"locationId", "typeId", "parentId"}) {
            if (const std::optional<ChangeValue> named = changeOf(entry, field)) {
                if (named->oldValue)
                    ids.insert(*named->oldValue);
                if (named->newValue)
                    ids.insert(*named->newValue);
            }
        }
        // A "tags" change rules out "labelIds" even when both its values are missing or empty.
        if (const std::optional<ChangeValue> tags = changeOf(entry, "tags")) {
            for (const auto &value : {tags->oldValue, tags->newValue}) {
                if (value && !value->isEmpty()) {
                    for (const QString &id : splitChangelogTagIds(*value))
                        ids.insert(id);
                }
            }
        } else if (const std::optional<ChangeValue> labelIds = changeOf(entry, "labelIds"); labelIds && labelIds->oldValue) {
            for (const QString &id : parseChangelogLabelIdList(*labelIds->oldValue))
                ids.insert(id);
        }
    }
    return ids;
}

} // namespace tovrik
