#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QString>

namespace tovrik {

class Translations;

// Names of the ways the pieces of an item are marked.
namespace ItemMultipleIdentificationTypeX {
// shared: "Pieces share the same identification number"; independent: "Each piece has its own number".
QString title(ItemInstancesType type, const Translations &t);
} // namespace ItemMultipleIdentificationTypeX

} // namespace tovrik
