#pragma once

#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// Whether a form was submitted while it was not acceptable, so that its fields show their
// validation messages. Shared by the create-items form, the text sheet and the label sheet; it
// starts off with each new watcher.
class FormState : public foundation::Notifier<bool> {
public:
    bool build(foundation::Ref &) override { return false; }

    void markSubmitted() { setState(true); }
    void reset() { setState(false); }
};

extern const foundation::NotifierProvider<FormState> formStateProvider;

} // namespace tovrik
