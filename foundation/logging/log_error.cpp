/*
 * Sorts a thrown value into a kind and a text by rethrowing it and letting the first matching
 * handler decide. The kind starts as other, and the handlers for plain texts and unknown values
 * leave it so. Errors made from a text or an explicit kind skip this and hold no exception object.
 */
#include "foundation/logging/log_error.h"

#include "foundation/stream.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>

namespace foundation {

LogError::LogError(std::exception_ptr error) : m_exception(unwrapException(error)), m_kind(LogErrorKind::other)
{
    // std::rethrow_exception must not be given a null pointer, so an absent error ends here with
    // kind other.
    if (!m_exception) {
        m_text = QStringLiteral("null");
        return;
    }
    try {
        // Handler order matters: the program errors all derive from std::exception, whose handler
        // would take them if it came first. A std::invalid_argument thus ends as programError, a
        // std::runtime_error as exception.
        std::rethrow_exception(m_exception);
    } catch (const std::logic_error &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::bad_cast &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::bad_typeid &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::bad_optional_access &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::bad_variant_access &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::bad_function_call &e) {
        m_kind = LogErrorKind::programError;
        m_text = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        m_kind = LogErrorKind::exception;
        m_text = QString::fromUtf8(e.what());
    } catch (const QString &text) {
        m_text = text;
    } catch (const std::string &text) {
        m_text = QString::fromStdString(text);
    } catch (const char *text) {
        m_text = QString::fromUtf8(text);
    } catch (...) {
        // A thrown int, for example, ends here; its value stays reachable through exception().
        m_text = QStringLiteral("unknown thrown value");
    }
}

LogError::LogError(QString text) : m_text(std::move(text)), m_kind(LogErrorKind::other) {}

LogError::LogError(const char *text) : LogError(QString::fromUtf8(text)) {}

LogError::LogError(LogErrorKind kind, QString text) : m_text(std::move(text)), m_kind(kind) {}

} // namespace foundation
