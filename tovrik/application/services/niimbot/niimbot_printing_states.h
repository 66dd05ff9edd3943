#pragma once

#include "foundation/providers/notifier_provider.h"

#include <QString>

#include <optional>

namespace tovrik {

// Where a run on the label printer stands: the label being printed (counting from 0) of how many,
// and the name of that label's item.
struct NiimbotPrintingProgress {
    int index = 0;
    int total = 0;
    QString itemName;

    // The share done once this label is printed: (index + 1) / total, 0 below one label.
    double fraction() const { return total < 1 ? 0.0 : double(index + 1) / double(total); }
    // That share in whole percent, cut (not rounded).
    int percent() const { return int(fraction() * 100); }

    friend bool operator==(const NiimbotPrintingProgress &, const NiimbotPrintingProgress &) = default;
};

// Whether a run on the label printer is in progress; released when no screen watches it.
class NiimbotPrintingState final : public foundation::Notifier<bool> {
public:
    bool build(foundation::Ref &) override { return false; }
    void setPrinting(bool printing) { setState(printing); }
};

extern const foundation::NotifierProvider<NiimbotPrintingState> niimbotPrintingStateProvider;

// The progress of the run in progress, or none; released when no screen watches it.
class NiimbotPrintingProgressState final : public foundation::Notifier<std::optional<NiimbotPrintingProgress>> {
public:
    std::optional<NiimbotPrintingProgress> build(foundation::Ref &) override { return std::nullopt; }
    void set(const NiimbotPrintingProgress &progress) { setState(progress); }
    void clear() { setState(std::nullopt); }
};

extern const foundation::NotifierProvider<NiimbotPrintingProgressState> niimbotPrintingProgressStateProvider;

} // namespace tovrik
