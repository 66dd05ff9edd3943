/*
 * Converts connection outcomes from the printer's number to the enum, and from the enum to text
 * for printing a ConnectionInfo.
 */
#include "prentor/client/connection_info.h"

namespace prentor {

QString connectResultName(ConnectResult result)
{
    switch (result) {
    case ConnectResult::disconnect:
        return QStringLiteral("disconnect");
    case ConnectResult::connected:
        return QStringLiteral("connected");
    case ConnectResult::failed:
        return QStringLiteral("failed");
    }
    // Reached when the enum holds a value outside its enumerators, which a cast can produce.
    return QStringLiteral("failed");
}

ConnectResult connectResultFromByte(int value)
{
    switch (value) {
    case 0:
        return ConnectResult::disconnect;
    case 1:
        return ConnectResult::connected;
    // Takes 2 as well as unknown values: 2 and 7 both give failed.
    default:
        return ConnectResult::failed;
    }
}

QString ConnectionInfo::toString() const
{
    return QStringLiteral("ConnectionInfo(device: %1 (%2), result: %3)")
        .arg(device.name, device.id, connectResultName(result));
}

} // namespace prentor
