#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QString>

namespace tovrik {

class Translations;

// The texts that depend on a label type.
namespace LabelTypeTranslations {

QString labelTypeSingular(const Translations &t, LabelType type);
// Tags use the counted text `tags` for two ("labels").
QString labelTypePlural(const Translations &t, LabelType type);
// The plural or singular text with its first character in upper case.
QString labelTypeLabel(const Translations &t, LabelType type, bool plural);
QString labelTypeAll(const Translations &t, LabelType type);
QString labelTypeChoose(const Translations &t, LabelType type, bool multiple);
QString labelTypeCreateTitle(const Translations &t, LabelType type);
QString labelTypeEditTitle(const Translations &t, LabelType type);
QString labelTypeEnterName(const Translations &t, LabelType type);
QString labelTypeParentTitle(const Translations &t, LabelType type);
QString labelTypeSearchPlaceholder(const Translations &t, LabelType type);
QString labelTypeSuperiorTitle(const Translations &t, LabelType type);
QString labelTypeSuperiorDescription(const Translations &t, LabelType type);
// What a failed change of an item's location, type or tags shows.
QString labelTypeUpdateFailed(const Translations &t, LabelType type);

} // namespace LabelTypeTranslations

} // namespace tovrik
