/*
 * Masks secrets by running three patterns over a copy of the text, each keeping the captured label
 * so that the log still shows what was hidden.
 */
#include "tovrik/infrastructure/logging/secret_masking.h"

#include <QRegularExpression>

namespace tovrik {

QString maskSecrets(const QString &text)
{
    // Takes the rest of the line because a cookie header can hold several pairs: "Cookie: a=1;
    // b=2" becomes "Cookie: ***".
    static const QRegularExpression header(QStringLiteral(R"((\b(?:authorization|cookie)\s*[:=]\s*)[^\r\n]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The minimum of sixteen characters leaves prose such as "token expired" unchanged.
    static const QRegularExpression credential(QStringLiteral(R"(\b(bearer|token)\s+[A-Za-z0-9\-._~+/]{16,}=*)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyValue(
        QStringLiteral(R"((\b\w*(?:token|password|passwd|secret|cookie|otp|apikey|api_key)["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&)}\]]+))"),
        QRegularExpression::CaseInsensitiveOption);

    QString masked = text;
    masked.replace(header, QStringLiteral("\\1***"));
    masked.replace(credential, QStringLiteral("\\1 ***"));
    masked.replace(keyValue, QStringLiteral("\\1***"));
    return masked;
}

} // namespace tovrik
