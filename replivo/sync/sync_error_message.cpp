/*
 * Classifies exceptions by rethrowing them and letting the catch clauses pick the type. Each query
 * first unwraps the error with foundation::unwrapException(), so that a wrapped failure is judged
 * by its cause. One result is a text for the log; the two yes-or-no answers let the sync and
 * upload loops tell an abort or a cancellation from a real failure.
 */
#include "replivo/sync/sync_error_message.h"

#include "replivo/sync/async.h"
#include "replivo/sync/credentials_exception.h"
#include "replivo/sync/format_exception.h"
#include "replivo/sync/http_client_exception.h"
#include "replivo/sync/invalid_argument_error.h"
#include "replivo/sync/power_sync_protocol_exception.h"
#include "replivo/sync/sync_response_exception.h"

#include "foundation/stream.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace replivo {

namespace {

QString typeName(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle() returns a buffer from malloc(), hence std::free as the deleter. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace

QString syncErrorMessage(const std::exception_ptr &error)
{
    try {
        // The handlers are tried in order, so std::exception has to stay behind the specific types
        // or it would catch those derived from it.
        std::rethrow_exception(foundation::unwrapException(error));
    } catch (const HttpClientException &) {
        return QStringLiteral("Sync service error");
    } catch (const SyncResponseException &e) {
        return e.statusCode() == 401 ? QStringLiteral("Authorization error") : QStringLiteral("Sync service error");
    } catch (const InvalidArgumentError &) {
        return QStringLiteral("Configuration error");
    } catch (const FormatException &) {
        return QStringLiteral("Configuration error");
    } catch (const nlohmann::json::parse_error &) {
        return QStringLiteral("Configuration error");
    } catch (const CredentialsException &) {
        return QStringLiteral("Credentials error");
    } catch (const PowerSyncProtocolException &) {
        return QStringLiteral("Protocol error");
    } catch (const std::exception &e) {
        // typeid on the reference gives the dynamic type: a std::runtime_error with the text "x"
        // yields "std::runtime_error: x".
        return typeName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Whether `error`, unwrapped, is an `E`.
template <typename E>
static bool unwrapsTo(const std::exception_ptr &error)
{
    // Catching by reference also matches types derived from E.
    try {
        std::rethrow_exception(foundation::unwrapException(error));
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

bool isHttpClientError(const std::exception_ptr &error) { return unwrapsTo<HttpClientException>(error); }

bool isCancellation(const std::exception_ptr &error) { return unwrapsTo<FutureCancelledError>(error); }

} // namespace replivo
