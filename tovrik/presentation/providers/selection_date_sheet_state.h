#pragma once

#include "tovrik/core/timing_providers.h"

#include "foundation/clock.h"
#include "foundation/date_time.h"
#include "foundation/providers/family.h"

namespace tovrik {

// The date being picked in a date sheet; the current time until a page sets it.
class SelectionDateSheetState : public foundation::Notifier<foundation::DateTime> {
public:
    foundation::DateTime build(foundation::Ref &ref) override { return ref.read(clockProvider)->now(); }
};

// Keyed by the page's id ("date_selection_sheet"); kept for the whole run.
extern const foundation::NotifierFamilyProvider<SelectionDateSheetState, QString> selectionDateSheetStateProvider;

} // namespace tovrik
