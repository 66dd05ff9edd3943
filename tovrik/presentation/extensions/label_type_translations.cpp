/*
 * Supplies the wording for each label type. Every function except labelTypeLabel fetches the texts
 * of all three types and lets pick choose one; labelTypeLabel builds on the singular and plural
 * functions. The arguments of pick must keep the order location, type, tag: they share one C++
 * type, so a swapped pair would compile and show the wrong wording.
 */
#include "tovrik/presentation/extensions/label_type_translations.h"

#include "tovrik/i18n/translations.h"

namespace tovrik::LabelTypeTranslations {

namespace {

// One text per label type.
QString pick(LabelType type, const QString &location, const QString &typeText, const QString &tag)
{
    switch (type) {
    case LabelType::location: return location;
    case LabelType::type: return typeText;
    case LabelType::tag: return tag;
    }
    // A value that matches no case gets the location text, so the result is still one of the given
    // texts.
    return location;
}

} // namespace

QString labelTypeSingular(const Translations &t, LabelType type)
{
    return pick(type, t.location(), t.type(), t.tag());
}

QString labelTypeAll(const Translations &t, LabelType type)
{
    return pick(type, t.allLocations(), t.allTypes(), t.allTags());
}

QString labelTypeCreateTitle(const Translations &t, LabelType type)
{
    return pick(type, t.createLocation(), t.createType(), t.createTag());
}

QString labelTypeEditTitle(const Translations &t, LabelType type)
{
    return pick(type, t.editLocation(), t.editType(), t.editTag());
}

QString labelTypeEnterName(const Translations &t, LabelType type)
{
    return pick(type, t.enterLocationName(), t.enterTypeName(), t.enterTagName());
}

QString labelTypeParentTitle(const Translations &t, LabelType type)
{
    return pick(type, t.parentLocation(), t.parentType(), t.parentTag());
}

QString labelTypeSearchPlaceholder(const Translations &t, LabelType type)
{
    return pick(type, t.searchLocations(), t.searchTypes(), t.searchTags());
}

// emptySuperiorLabel shows this text as the title and labelTypeSuperiorDescription as the subtitle
// of the same row, so the two must fit together.
QString labelTypeSuperiorTitle(const Translations &t, LabelType type)
{
    return pick(type, t.noSuperiorLocation(), t.noSuperiorType(), t.noSuperiorTag());
}

QString labelTypeSuperiorDescription(const Translations &t, LabelType type)
{
    return pick(type, t.locationWillBeOnTheHighestLevel(), t.typeWillBeOnTheHighestLevel(), t.tagWillBeOnTheHighestLevel());
}

QString labelTypePlural(const Translations &t, LabelType type)
{
    // Unlike the other two texts, the one for tags takes a number; 2 asks for a plural wording.
    return pick(type, t.locations(), t.types(), t.tags(2));
}

QString labelTypeLabel(const Translations &t, LabelType type, bool plural)
{
    QString text = plural ? labelTypePlural(t, type) : labelTypeSingular(t, type);
    // Only the first character is raised, so "storage location" becomes "Storage location" and the
    // rest keeps its case. An empty text is left alone.
    if (!text.isEmpty())
        text.replace(0, 1, text.left(1).toUpper());
    return text;
}

QString labelTypeChoose(const Translations &t, LabelType type, bool multiple)
{
    // Singular and plural are separate whole translations, not one phrase with a word swapped in,
    // so each language can word them freely.
    return multiple ? pick(type, t.chooseLocations(), t.chooseTypes(), t.chooseTags())
                    : pick(type, t.chooseLocation(), t.chooseType(), t.chooseTag());
}

QString labelTypeUpdateFailed(const Translations &t, LabelType type)
{
    return pick(type, t.failedToUpdateLocation(), t.failedToUpdateType(), t.failedToUpdateTags());
}

} // namespace tovrik::LabelTypeTranslations
