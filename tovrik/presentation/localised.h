#pragma once

#include "tovrik/i18n/translations.h"
#include "tovrik_ui/texts/ui_text.h"

namespace tovrik {

// A text of the application's table, read again whenever the tree's language changes:
//   localised(&Translations::save)
//   localised([n](const Translations &t) { return t.items(n); })
template <typename F>
tovrik_ui::UiText localised(F read)
{
    return tovrik_ui::UiText::from<Translations>(std::move(read));
}

} // namespace tovrik
