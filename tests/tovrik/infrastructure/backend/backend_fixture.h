#pragma once

#include "tovrik/infrastructure/backend/client/openapi.h"
#include "tovrik/infrastructure/backend/client/request_log_interceptor.h"
#include "tovrik/infrastructure/backend/http/cookie_http_client.h"

#include "support/backend/fake_backend.h"
#include "support/backend/log_lines.h"
#include "support/event_loop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

inline foundation::LoggerPtr quietBackendLogger()
{
    foundation::LoggerSettings settings;
    settings.useConsoleLogs = false;
    settings.maxHistoryItems = 5000;
    return std::make_shared<foundation::Logger>(settings);
}

// A fake backend, a cookie-keeping client for it with its jar in a temporary application-data
// folder, and the REST client over both with the request-log interceptor.
class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override { makeClients(); }
    void TearDown() override
    {
        // Idle connections would hold up the server's stop.
        if (http)
            http->close();
    }

    void makeClients(tovrik::CookieHttpClient::Options options = {})
    {
        http = std::make_shared<tovrik::CookieHttpClient>(backend.baseUrl(), logger, cookieFolder(), options);
        openapi = tovrik::Openapi::create(QUrl(backend.baseUrl()), http, {std::make_shared<tovrik::RequestLogInterceptor>(logger)});
    }
    QString cookieFolder() const { return appData.filePath(QStringLiteral(".cookies")); }

    tovrik::HttpResponse get(const QString &path, tovrik::HttpClientPtr client = {})
    {
        tovrik::HttpRequest request{"GET", QUrl(backend.baseUrl() + path), {}, {}};
        return await((client ? client : http)->send(request));
    }

    // "<key>: <message>" of each kept record.
    QStringList lines() const { return keyedLines(logger); }
    // Every kept record as displayed (message, error and stack trace).
    QString logText() const { return displayedLog(logger); }

    FakeBackend backend;
    QTemporaryDir appData;
    foundation::LoggerPtr logger = quietBackendLogger();
    std::shared_ptr<tovrik::CookieHttpClient> http;
    tovrik::OpenapiPtr openapi;
};

} // namespace testsupport
