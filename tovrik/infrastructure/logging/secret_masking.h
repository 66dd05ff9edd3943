#pragma once

#include <QString>

namespace tovrik {

// The text with the values of secrets replaced by "***": authorization and cookie headers,
// "Bearer"/"Token" credentials, and the values of keys that name a token, password, secret,
// cookie or one-time code ("token=…", "\"accessToken\": \"…\"", "lastSentFcmToken: …").
QString maskSecrets(const QString &text);

} // namespace tovrik
