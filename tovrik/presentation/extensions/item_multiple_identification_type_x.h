#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QString>

namespace tovrik {

class Translations;

// Names of the ways the pieces of an item are marked.
namespace ItemMultipleIdentificationTypeX {
// shared: "Pieces share the same identification number"; independent: "Each piece has its own number".
QString title(ItemInstancesType type, const Translations &t);
// What the way means for the pieces.
QString subtitle(ItemInstancesType type, const Translations &t);
// An example of things marked this way; the table's texts begin with the word "Example" and a colon.
QString example(ItemInstancesType type, const Translations &t);
// The subtitle, a blank line, then the example introduced once by the bold word "Example: ", all in
// `style`; it follows the tree's language.
tovrik_ui::TextSpanBuilder richSubtitle(ItemInstancesType type, tovrik_ui::TextStyleBuilder style);
} // namespace ItemMultipleIdentificationTypeX

} // namespace tovrik
