/*
 * Turns two kinds of failure into account errors. An unsuccessful answer is searched for a code in
 * its error value, then in its body, and only then judged by its status; a caught exception is
 * sorted by its type. The helpers put the variants of an answer into words for the log and read
 * codes out of JSON text. AuthUnexpectedError is the result when nothing more exact fits. The one
 * lasting effect is in mapError, which clears the stored session for a NotAuthenticatedError.
 */
#include "tovrik/infrastructure/auth/auth_error_translator.h"

#include "tovrik/core/timeout_exception.h"
#include "tovrik/infrastructure/auth/auth_error_mapper.h"
#include "tovrik/infrastructure/backend/http/http_client.h"
#include "tovrik/infrastructure/backend/http/http_message.h"

#include "foundation/stream.h"

namespace tovrik {

namespace {

using foundation::OrderedJson;

QString errorKind(const ApiErrorSource::ErrorValue &value)
{
    if (std::holds_alternative<QString>(value))
        return QStringLiteral("String");
    if (std::holds_alternative<OrderedJson>(value))
        return QStringLiteral("Map");
    return QStringLiteral("Null");
}

QString bodyKind(const ApiErrorSource::BodyValue &value)
{
    if (std::holds_alternative<QString>(value))
        return QStringLiteral("String");
    if (const auto *record = std::get_if<ApiErrorSource::Record>(&value))
        return record->typeName;
    return QStringLiteral("Null");
}

// A map goes back to compact JSON so that it fits on one log line; an absent error value gives the
// word null.
QString errorText(const ApiErrorSource::ErrorValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *map = std::get_if<OrderedJson>(&value))
        return foundation::toCompactString(*map);
    return QStringLiteral("null");
}

// The account error of a text holding a JSON object with a listed code (or a message); none for
// a text that is not JSON, JSON that is not an object, or an object the mapper refuses.
AuthErrorPtr fromJsonText(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const auto parsed = foundation::parseJson(text.toUtf8());
    // The parse result is tested before right() is read, since there is a value only after a
    // successful parse. A text such as [1] parses but stops here.
    if (parsed.isLeft() || !parsed.right().is_object())
        return nullptr;
    try {
        // A throw from the mapper counts as no match, so parseApiError goes on to the body and the
        // status instead of ending in its own catch.
        return AuthErrorMapper::fromMap(parsed.right());
    } catch (...) {
        return nullptr;
    }
}

} // namespace

AuthErrorPtr AuthErrorTranslator::parseApiError(const ApiErrorSource &source) const
{
    try {
        m_logger->debug(QStringLiteral("_parseApiError: status=%1, errorType=%2, bodyType=%3")
                            .arg(source.status)
                            .arg(errorKind(source.error), bodyKind(source.body)));
        m_logger->debug(QStringLiteral("_parseApiError: error=") + logExcerpt(errorText(source.error), 200));

        if (const auto *map = std::get_if<OrderedJson>(&source.error)) {
            if (AuthErrorPtr error = AuthErrorMapper::fromMap(*map))
                return error;
        }
        if (const auto *text = std::get_if<QString>(&source.error)) {
            if (AuthErrorPtr error = fromJsonText(*text))
                return error;
        }
        // Reached also when the error value was a text without a listed code, so a code in the
        // body still wins over the status.
        if (const auto *text = std::get_if<QString>(&source.body)) {
            if (AuthErrorPtr error = fromJsonText(*text))
                return error;
        }
        // Only a body that is absent counts here. An empty text body with status 200 passes this
        // test and ends as AuthUnexpectedError.
        if (std::holds_alternative<std::monostate>(source.body) && source.status == 200)
            return std::make_shared<const NotAuthenticatedError>();
        if (source.status == 401)
            return std::make_shared<const SessionExpiredError>();
        if (source.status == 403) {
            // The error value is preferred, then the body in either of its forms; the word null
            // stays only when both are absent. With no error value and the body text Forbidden,
            // the warning ends in Raw: Forbidden.
            QString raw = QStringLiteral("null");
            if (!std::holds_alternative<std::monostate>(source.error))
                raw = errorText(source.error);
            else if (const auto *text = std::get_if<QString>(&source.body))
                raw = *text;
            else if (const auto *record = std::get_if<ApiErrorSource::Record>(&source.body))
                raw = record->text;
            m_logger->warning(QStringLiteral("_parseApiError: 403 fallback, no error code found. Raw: ") + logExcerpt(raw, 200));
        }
        return std::make_shared<const AuthUnexpectedError>();
    } catch (...) {
        m_logger->error(QStringLiteral("_parseApiError exception"), foundation::LogError(std::current_exception()));
        return std::make_shared<const AuthUnexpectedError>();
    }
}

AuthErrorPtr AuthErrorTranslator::mapError(const std::exception_ptr &caught) const
{
    try {
        // Rethrown only so that the catch clauses below can sort the exception by its type.
        std::rethrow_exception(foundation::unwrapException(caught));
    } catch (const AuthErrorException &e) {
        if (isAuthError<NotAuthenticatedError>(e.error())) {
            // Started, not awaited: the stored session goes while the error passes on.
            m_localSettingsRepository->setSession(std::nullopt);
        }
        return e.error();
    } catch (const SocketException &) {
        return std::make_shared<const AuthNetworkError>();
    } catch (const TimeoutException &) {
        return std::make_shared<const AuthTimeoutError>();
    } catch (...) {
        return std::make_shared<const AuthUnexpectedError>();
    }
}

} // namespace tovrik
