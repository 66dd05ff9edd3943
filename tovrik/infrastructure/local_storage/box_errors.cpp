/*
 * Builds the messages of the store's errors and keeps the type id or write cause a handler may ask
 * for. BoxTypeConversionError derives from std::logic_error, so a handler for BoxError does not
 * catch it.
 */
#include "tovrik/infrastructure/local_storage/box_errors.h"

namespace tovrik {

BoxError::BoxError(const QString &message) : std::runtime_error(message.toStdString()) {}

BoxUnknownTypeError::BoxUnknownTypeError(int typeId)
    : BoxError(QStringLiteral("Cannot read, unknown typeId: %1. Is its adapter registered?").arg(typeId)),
      m_typeId(typeId)
{
}

BoxOutOfDataError::BoxOutOfDataError() : BoxError(QStringLiteral("Not enough bytes available.")) {}

BoxCorruptDataError::BoxCorruptDataError(const QString &message) : BoxError(message) {}

BoxIoError::BoxIoError(const QString &message, std::optional<foundation::FileWriteCause> cause) : BoxError(message), m_cause(cause) {}

BoxTypeConversionError::BoxTypeConversionError(const QString &message) : std::logic_error(message.toStdString()) {}

} // namespace tovrik
