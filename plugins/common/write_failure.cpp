/*
 * Turns a file write exception into an error answer that carries its text, its path and its
 * cause's name.
 */
#include "plugins/common/write_failure.h"

namespace plugins {

void replyWriteFailed(const engine::MethodResult &result, const foundation::FileWriteError &error)
{
    using foundation::enumName;
    result.error(QStringLiteral("write-failed"), error.detail(),
                 engine::ValueMap{{QStringLiteral("path"), error.path()}, {QStringLiteral("cause"), enumName(error.cause())}});
}

} // namespace plugins
