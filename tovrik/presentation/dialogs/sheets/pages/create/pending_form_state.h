#pragma once
// TEMPORARY stand-in until the shared form-submitted flag lands; removed at the merge.

#include "foundation/providers/providers.h"

namespace tovrik {

class FormState : public foundation::Notifier<bool> {
public:
    bool build(foundation::Ref &) override { return false; }
    void markSubmitted() { setState(true); }
    void reset() { setState(false); }
};

inline const foundation::NotifierProvider<FormState> formStateProvider("formStateProvider");

} // namespace tovrik
