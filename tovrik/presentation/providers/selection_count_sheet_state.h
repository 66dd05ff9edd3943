#pragma once

#include "foundation/providers/family.h"

#include <algorithm>

namespace tovrik {

// The count being picked in a number sheet, and the count it was opened with.
struct CountSelection {
    int current = 0;
    int initial = 0;

    int delta() const { return current - initial; }
    friend bool operator==(const CountSelection &, const CountSelection &) = default;
};

class SelectionCountSheetState : public foundation::Notifier<CountSelection> {
public:
    CountSelection build(foundation::Ref &) override { return {}; }

    // Both the current and the initial count become `count`.
    void setInitial(int count) { setState({count, count}); }
    // The current count becomes `count` (0 when negative); the initial one stays.
    void setCount(int count) { setState({std::max(count, 0), state().initial}); }
};

// Keyed by the page's id ("number_selection_sheet"); kept for the whole run.
extern const foundation::NotifierFamilyProvider<SelectionCountSheetState, QString> selectionCountSheetStateProvider;

} // namespace tovrik
