#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include "foundation/stream.h"

namespace tovrik {

// A failure's own text as error states show it in place of their data: its family's localised
// title and description ("title: description"), or "Unknown error" for a failure of no known
// family (an unexpected exception). The failure presenter writes the failure to the log.
tovrik_ui::UiText failureText(const foundation::StreamError &failure);

} // namespace tovrik
