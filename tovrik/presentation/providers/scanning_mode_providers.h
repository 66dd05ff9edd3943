#pragma once

#include "tovrik/domain/states/feature_enums.h"

#include "foundation/providers/notifier_provider.h"

namespace tovrik {

// The scanning mode chosen on the scanning mode page; scan at first and not stored.
class ScanningModeNotifier : public foundation::Notifier<ScanningMode> {
public:
    ScanningMode build(foundation::Ref &) override { return ScanningMode::scan; }
    void select(ScanningMode mode) { setState(mode); }
};

extern const foundation::NotifierProvider<ScanningModeNotifier> scanningModeProvider;

// How the items of a new verification round are chosen; by filter at first and not stored.
class VerificationSelectionModeNotifier : public foundation::Notifier<VerificationSelectionMode> {
public:
    VerificationSelectionMode build(foundation::Ref &) override { return VerificationSelectionMode::filterBased; }
    void select(VerificationSelectionMode mode) { setState(mode); }
};

extern const foundation::NotifierProvider<VerificationSelectionModeNotifier> verificationSelectionModeProvider;

} // namespace tovrik
