#pragma once

#include "tovrik/domain/errors/error_message.h"

#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>

namespace tovrik {

class Translations;

// A failure of the label printer's Bluetooth work, beside the data-operation failures of
// RepositoryError. It travels as an exception (a failed future, an error event of a scan stream);
// the members carry no fields, and each renders the title and description of its own key in the
// text table's `error` group.
class BleError : public std::runtime_error {
public:
    explicit BleError(const char *name) : std::runtime_error(name) {}

    virtual DynamicErrorMessage errorMessage(const Translations &translations) const = 0;
    // A copy kept beyond the catch block (the discovery page's error).
    virtual std::shared_ptr<const BleError> clone() const = 0;
    // The member's class name, for log lines.
    QString toString() const { return QString::fromLatin1(what()); }
};

using BleErrorPtr = std::shared_ptr<const BleError>;

#define TOVRIK_BLE_ERROR(Name)                                                                      \
    class Name final : public BleError {                                                            \
    public:                                                                                         \
        Name() : BleError(#Name) {}                                                                 \
        DynamicErrorMessage errorMessage(const Translations &translations) const override;         \
        BleErrorPtr clone() const override { return std::make_shared<const Name>(); }               \
    };

// A scan could not be started, or the central reported an error while scanning.
TOVRIK_BLE_ERROR(BleScanFailedError)
// A connection attempt failed, or the printer asked for was not among the listed devices.
TOVRIK_BLE_ERROR(BleConnectionFailedError)
// A label was to be printed while no printer is connected (or the link was lost meanwhile).
TOVRIK_BLE_ERROR(BlePrinterNotConnectedError)
// The Bluetooth permissions were refused.
TOVRIK_BLE_ERROR(BlePermissionDeniedError)

#undef TOVRIK_BLE_ERROR

// The BleError a failure is, or null when it is another kind of failure.
BleErrorPtr bleErrorOf(const std::exception_ptr &error);

// What a screen shows of a printer failure: a BleError's localised title, else the failure's
// own text.
QString printerFailureText(const std::exception_ptr &error, const Translations &translations);

} // namespace tovrik
