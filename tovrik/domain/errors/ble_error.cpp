/*
 * Gives each printer error its localised texts, and finds such an error inside a caught exception
 * for the screens that show it.
 */
#include "tovrik/domain/errors/ble_error.h"

#include "tovrik/i18n/translations.h"

#include "foundation/stream.h"

namespace tovrik {

DynamicErrorMessage BleScanFailedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().bleScanFailed());
}

DynamicErrorMessage BleConnectionFailedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().bleConnectionFailed());
}

DynamicErrorMessage BlePrinterNotConnectedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().blePrinterNotConnected());
}

DynamicErrorMessage BlePermissionDeniedError::errorMessage(const Translations &t) const
{
    return DynamicErrorMessage::copyOf(t.error().blePermissionDenied());
}

// The type behind an exception_ptr can only be learnt by rethrowing it, so this throws and catches
// on the spot; nothing of the rethrown failure escapes.
BleErrorPtr bleErrorOf(const std::exception_ptr &error)
{
    // std::rethrow_exception must not be given a null pointer.
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(foundation::unwrapException(error));
    } catch (const BleError &ble) {
        // The clone owns itself, so it outlives the exception object that this reference points
        // to.
        return ble.clone();
    } catch (...) {
        return nullptr;
    }
}

QString printerFailureText(const std::exception_ptr &error, const Translations &translations)
{
    // Only the title is used; the description is dropped here.
    if (const BleErrorPtr ble = bleErrorOf(error))
        return ble->errorMessage(translations).title();
    return foundation::describeException(foundation::unwrapException(error));
}

} // namespace tovrik
