/*
 * Puts the invitation state into words for logging and changes it on behalf of the sheet. The
 * fields are independent: a new code leaves an old error standing until setError() is given none.
 */
#include "tovrik/presentation/providers/accept_invite_state.h"

namespace tovrik {

QString AcceptInviteState::toString() const
{
    // All three values go in with one arg() call, so a "%1" inside the error text is left as it
    // is.
    return QStringLiteral("AcceptInviteState(code: %1, isLoading: %2, error: %3)")
        .arg(code.isEmpty() ? QString() : QStringLiteral("***"), isLoading ? QStringLiteral("true") : QStringLiteral("false"),
             error ? *error : QStringLiteral("null"));
}

void AcceptInviteNotifier::updateCode(const QString &code)
{
    AcceptInviteState next = state();
    next.code = code;
    setState(std::move(next));
}

void AcceptInviteNotifier::setLoading(bool loading)
{
    AcceptInviteState next = state();
    next.isLoading = loading;
    setState(std::move(next));
}

void AcceptInviteNotifier::setError(const std::optional<QString> &error)
{
    AcceptInviteState next = state();
    next.error = error;
    setState(std::move(next));
}

const foundation::NotifierProvider<AcceptInviteNotifier> acceptInviteProvider("acceptInviteProvider");

} // namespace tovrik
