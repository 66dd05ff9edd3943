#pragma once

#include "tovrik/presentation/localised.h"

namespace tovrik {

// A text of the wizard's group of the table, read again on a language switch:
//   bulkInsertText([](const auto &b) { return b.next(); })
template <typename F>
tovrik_ui::UiText bulkInsertText(F read)
{
    return localised([read](const Translations &t) { return read(t.bulkInsert()); });
}

} // namespace tovrik
