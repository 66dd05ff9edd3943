// The Set-Cookie reader over any line, for a request to one of a few addresses.
#include "fuzz/fuzz_target.h"

#include "tovrik/infrastructure/backend/http/stored_cookie.h"

#include <QUrl>

#include <array>

ORDOVA_FUZZ_TARGET(set_cookie)
{
    if (size == 0)
        return 0;
    static const std::array<QUrl, 4> requests{QUrl(QStringLiteral("https://api.example.test/api/auth/sign-in/email")),
                                              QUrl(QStringLiteral("http://localhost:8080/auth")),
                                              QUrl(QStringLiteral("https://192.168.1.20/")),
                                              QUrl(QStringLiteral("https://xn--kn-2ia.example.test"))};
    const QUrl &request = requests[data[0] % requests.size()];
    const QByteArray line(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const auto parsed = tovrik::parseSetCookie(line, request);
    if (parsed.isRight()) {
        const tovrik::StoredCookie &cookie = parsed.right();
        // A cookie is only ever filed under the request's host or a domain the host belongs to.
        const QString host = request.host().toLower();
        ORDOVA_FUZZ_CHECK(!cookie.name.isEmpty());
        ORDOVA_FUZZ_CHECK(cookie.domain == host || (!cookie.hostOnly && host.endsWith(QLatin1Char('.') + cookie.domain)));
        ORDOVA_FUZZ_CHECK(cookie.path.startsWith(QLatin1Char('/')));
    }
    return 0;
}
