/*
 * Reaches the exception behind a pointer by rethrowing and catching it, and peels off Qt's
 * wrappers, however deeply nested, before its text is read.
 */
#include "foundation/stream.h"

#include <QUnhandledException>

#include <stdexcept>

namespace foundation {

std::exception_ptr unwrapException(const std::exception_ptr &error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const QUnhandledException &wrapped) {
        // A wrapper that holds nothing is returned itself, so a non-null input never gives null.
        if (wrapped.exception())
            return unwrapException(wrapped.exception());
    } catch (...) {
    }
    return error;
}

QString describeException(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(unwrapException(error));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace foundation
