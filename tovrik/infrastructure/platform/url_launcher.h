#pragma once

#include <QFuture>
#include <QUrl>

#include <memory>

namespace tovrik {

// Opens web pages and e-mails in the platform's own applications. Only http, https and mailto
// addresses are ever opened.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether the platform would open `url`.
    virtual QFuture<bool> canLaunch(const QUrl &url) = 0;
    // Opens `url`; false when it was refused or could not be opened.
    virtual QFuture<bool> launch(const QUrl &url) = 0;
};

using UrlLauncherPtr = std::shared_ptr<UrlLauncher>;

} // namespace tovrik
