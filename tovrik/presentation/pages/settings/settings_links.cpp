/*
 * Turns addresses into launches of the platform's own applications and composes the
 * account-deletion mail as such an address. The two functions fit together: without a support
 * address the mail comes back as an empty URL, which the opener then ignores.
 */
#include "tovrik/presentation/pages/settings/settings_links.h"

#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/infrastructure/platform/url_launcher.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/on_settled.h"

namespace tovrik {

void openIfPossible(QWidget *context, const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return;
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(context);
    // The launcher is captured by the callback below as well, because the platform's answer can
    // arrive after this function has returned.
    const UrlLauncherPtr launcher = container.read(urlLauncherProvider);
    // Opened also once the page has gone, not past the container.
    foundation::onSettled(launcher->canLaunch(url), container.lifetime(), [launcher, url](bool can) {
        if (can)
            launcher->launch(url);
    });
}

QUrl accountDeletionMail(const QString &supportEmail)
{
    if (supportEmail.isEmpty())
        return {};
    static const QString subject = QStringLiteral("Account Deletion Request");
    static const QString body = QStringLiteral("I would like to request the deletion of my account.\n\n"
                                               "Email associated with account: [Please enter your email]\n\n"
                                               "I understand that this action will permanently delete all my data.");
    // The at sign is exempt from encoding, so the address keeps its form, while a space becomes
    // %20 and a line break %0A.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(supportEmail, "@") + "?subject=" + QUrl::toPercentEncoding(subject)
                               + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace tovrik
