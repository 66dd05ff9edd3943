/*
 * Turns the raw strings stored in a changelog entry into what the history cards show. oldValue and
 * newValue look a field up in the entry's data, and the readers for printed items, numbers and
 * expiry build on them. displayValue takes a raw string instead, resolves label ids against the
 * labels that came with the entry and leaves other fields to formatted. Input that cannot be read
 * falls back to the raw text, an empty list or zero.
 */
#include "tovrik/presentation/components/history/changelog_values.h"

#include "tovrik/domain/text/string_extension.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/localised.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tovrik::changelog_values {

namespace {

// The old label is tried first, so its name wins when both carry the id. No match returns none,
// which leaves the fallback to the caller.
std::optional<QString> labelNameFor(const QString &id, const std::optional<Label> &first, const std::optional<Label> &second)
{
    if (first && first->id == id)
        return first->name;
    if (second && second->id == id)
        return second->name;
    return std::nullopt;
}

// Without a type there is no caption to choose, so the clipped id stands alone. A type other than
// location or type is worded as a tag.
tovrik_ui::UiText deletedLabelText(const QString &id, std::optional<LabelType> type)
{
    const QString clipped = StringExtension::clipToMaxNCharacters(id, 8);
    if (!type)
        return clipped;
    const LabelType t = *type;
    return localised([t, clipped](const Translations &texts) {
        const QString caption = t == LabelType::location ? texts.deletedLocation() : t == LabelType::type ? texts.deletedType() : texts.deletedTag();
        return caption + QStringLiteral(" (") + clipped + u')';
    });
}

tovrik_ui::UiText formatted(const QString &field, const QString &value)
{
    if (field == u"expirationDate" || field == u"lastCheckinDatetime") {
        const auto parsed = foundation::DateTime::parseIso(value);
        // A date that does not parse is shown as stored.
        if (parsed.isLeft())
            return value;
        const foundation::DateTime at = parsed.right();
        return localised([at](const Translations &t) { return DateTimeRelativeX::prettyPrintWithRelativeTime(at, uiLocaleOf(t)); });
    }
    if (field == u"instancesType") {
        if (value == u"independent")
            return localised(&Translations::identificationUnique);
        if (value == u"shared")
            return localised(&Translations::identificationShared);
    }
    return value;
}

} // namespace

// None means either that the field is not in the entry or that it has no old value; callers cannot
// tell which.
std::optional<QString> oldValue(const Changelog &entry, const char *field)
{
    const QString key = QString::fromLatin1(field);
    return entry.data.contains(key) ? entry.data.value(key).oldValue : std::nullopt;
}

std::optional<QString> newValue(const Changelog &entry, const char *field)
{
    const QString key = QString::fromLatin1(field);
    return entry.data.contains(key) ? entry.data.value(key).newValue : std::nullopt;
}

std::optional<tovrik_ui::UiText> displayValue(const QString &field, const std::optional<QString> &raw, const ChangelogWithRelatedData &entry)
{
    if (!raw)
        return std::nullopt;
    const QString &value = *raw;
    if (field == u"locationId")
        return labelNameFor(value, entry.oldLocation, entry.newLocation).value_or(value);
    if (field == u"typeId")
        return labelNameFor(value, entry.oldType, entry.newType).value_or(value);
    if (field == u"parentId") {
        if (const auto name = labelNameFor(value, entry.oldParentLabel, entry.newParentLabel))
            return tovrik_ui::UiText(*name);
        // The parent's own label did not match, so the type is taken from whichever parent label
        // is there, the old one first, and otherwise from the changed element itself. Moving from
        // a deleted parent to an existing location thus still says that a location was deleted.
        std::optional<LabelType> type = entry.elementLabelType;
        if (entry.oldParentLabel)
            type = entry.oldParentLabel->type;
        else if (entry.newParentLabel)
            type = entry.newParentLabel->type;
        return deletedLabelText(value, type);
    }
    if (field == u"tags") {
        if (value.isEmpty())
            return std::nullopt;
        // Each id is looked up in the old tags, then the new ones, and stays as it is if neither
        // has it: "t1,t2" with only t1 known as "Red" gives "Red, t2".
        QStringList names;
        for (const QString &id : value.split(u',', Qt::SkipEmptyParts)) {
            QString name = id;
            for (const auto *list : {&entry.oldTags, &entry.newTags}) {
                // The loop variable points to an optional, so this skips a tag list that is
                // absent.
                if (!*list)
                    continue;
                const auto found = std::find_if((*list)->cbegin(), (*list)->cend(), [&id](const Label &l) { return l.id == id; });
                if (found != (*list)->cend()) {
                    name = found->name;
                    break;
                }
            }
            names.append(name);
        }
        return names.join(QStringLiteral(", "));
    }
    return formatted(field, value);
}

tovrik_ui::UiText fieldName(const QString &field)
{
    using T = Translations;
    // The keys must match the field names stored in the entry's data exactly, including case.
    static const QList<std::pair<const char *, QString (T::*)() const>> names{
        {"name", &T::changelogFieldName},
        {"description", &T::changelogFieldDescription},
        {"count", &T::changelogFieldCount},
        {"locationId", &T::changelogFieldLocation},
        {"typeId", &T::changelogFieldType},
        {"expirationDate", &T::changelogFieldExpiration},
        {"lastCheckinDatetime", &T::changelogFieldVerification},
        {"tags", &T::changelogFieldTags},
        {"itemId", &T::itemIdentification},
        {"instancesType", &T::instances},
        {"parentId", &T::changelogFieldParent},
    };
    for (const auto &[key, text] : names)
        if (field == QLatin1String(key))
            return localised(text);
    return field;
}

tovrik_ui::UiText author(const Changelog &entry, bool localOnly)
{
    // Entries written in local-only mode carry an empty user id: that names nobody.
    if (entry.userName && !entry.userName->isEmpty())
        return *entry.userName;
    if (entry.userId && !entry.userId->isEmpty())
        return *entry.userId;
    return localOnly ? localised(&Translations::currentUser) : localised(&Translations::unknownUser);
}

// QJsonObject returns its keys sorted, so the ids do not come in printing order. Malformed JSON
// yields a document that is not an object, hence an empty list.
QStringList printedItemIds(const Changelog &entry)
{
    const QString text = newValue(entry, "printedItems").value_or(QStringLiteral("{}"));
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? document.object().keys() : QStringList{};
}

// Text such as "12.5", or a number too large for 64 bits, also gives 0, so a stored 0 looks the
// same as an unreadable value.
qint64 newWholeNumber(const Changelog &entry, const char *field)
{
    bool ok = false;
    const qint64 value = newValue(entry, field).value_or(QString()).toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<QString> deletionExpiration(const Changelog &entry)
{
    const auto text = oldValue(entry, "expirationDate");
    if (!text || text->isEmpty())
        return std::nullopt;
    // Only the leading date is used, with no time zone conversion that could shift the day:
    // "2025-03-05T23:30:00Z" gives "5.3.2025".
    static const QRegularExpression datePart(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const auto match = datePart.match(*text);
    if (!match.hasMatch() || foundation::DateTime::parseIso(*text).isLeft())
        return *text;
    // Going through toInt drops the leading zeros of day and month; the year stays as text.
    return QStringLiteral("%1.%2.%3").arg(match.captured(3).toInt()).arg(match.captured(2).toInt()).arg(match.captured(1));
}

} // namespace tovrik::changelog_values
