#pragma once

#include "foundation/providers/notifier_provider.h"

#include <QString>

#include <optional>

namespace tovrik {

// What the accept-invitation sheet holds: the code as typed, whether the request runs, and the
// failure line shown under the field.
struct AcceptInviteState {
    QString code;
    bool isLoading = false;
    std::optional<QString> error;

    bool operator==(const AcceptInviteState &) const = default;
    // "AcceptInviteState(code: ***, isLoading: false, error: null)": the code is a secret that
    // admits to an organisation, so it never appears in a log line.
    QString toString() const;
};

// Each operation replaces the state by a copy with one field changed. Released when the sheet no
// longer watches it, so every opening starts empty.
class AcceptInviteNotifier : public foundation::Notifier<AcceptInviteState> {
public:
    AcceptInviteState build(foundation::Ref &) override { return {}; }
    void updateCode(const QString &code);
    void setLoading(bool loading);
    void setError(const std::optional<QString> &error);
};

extern const foundation::NotifierProvider<AcceptInviteNotifier> acceptInviteProvider;

} // namespace tovrik
