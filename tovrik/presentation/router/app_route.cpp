/*
 * Derives a route's path from its name, with a hyphen before each upper-case letter after the
 * first character: "OtpVerificationRoute" gives "/otp-verification-route".
 */
#include "tovrik/presentation/router/app_route.h"

namespace tovrik {

QString kebabRoutePath(const QString &routeName)
{
    QString path = QStringLiteral("/");
    for (qsizetype i = 0; i < routeName.size(); ++i) {
        const QChar c = routeName.at(i);
        if (i > 0 && c.isUpper())
            path += u'-';
        path += c.toLower();
    }
    return path;
}

QString AppRoute::path() const
{
    return m_name == QLatin1String("ItemsRoute") ? QStringLiteral("/") : kebabRoutePath(m_name);
}

} // namespace tovrik
