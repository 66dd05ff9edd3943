#pragma once

#include "tovrik/core/env_file.h"

#include <QString>
#include <QUrl>

namespace tovrik {

// The addresses a deployment gives in its environment file: the documentation, privacy-policy and
// terms-of-service web pages and the support e-mail address. A missing key gives an empty value,
// which nothing opens.
class DeploymentLinks {
public:
    explicit DeploymentLinks(EnvFile env = {}) : m_env(std::move(env)) {}

    QUrl documentationUrl() const { return webPage(QStringLiteral("DOCUMENTATION_URL")); }
    QUrl privacyPolicyUrl() const { return webPage(QStringLiteral("PRIVACY_POLICY_URL")); }
    QUrl termsOfServiceUrl() const { return webPage(QStringLiteral("TERMS_OF_SERVICE_URL")); }
    QString supportEmail() const { return m_env.get(QStringLiteral("SUPPORT_EMAIL")).trimmed(); }

private:
    // Only http and https addresses count as web pages.
    QUrl webPage(const QString &key) const
    {
        const QUrl url(m_env.get(key).trimmed(), QUrl::StrictMode);
        return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) ? url : QUrl();
    }

    EnvFile m_env;
};

} // namespace tovrik
