#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace tovrik {

// Opens `url` in the platform's own application once the platform says that it can; an empty
// address, or one the platform cannot open, does nothing.
void openIfPossible(QWidget *context, const QUrl &url);

// The e-mail asking support to delete the account: "mailto:<address>" with the subject
// "Account Deletion Request" and the prepared body, every value percent-encoded.
QUrl accountDeletionMail(const QString &supportEmail);

} // namespace tovrik
