#pragma once

#include "foundation/whole_file.h"

#include <QString>

#include <optional>

#include <stdexcept>

namespace tovrik {

// The box store's own error. Its members tell apart why a box could not be read or written.
class BoxError : public std::runtime_error {
public:
    explicit BoxError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A stored value is tagged with a type id that has no registered adapter.
class BoxUnknownTypeError final : public BoxError {
public:
    explicit BoxUnknownTypeError(int typeId);
    int typeId() const { return m_typeId; }

private:
    int m_typeId;
};

// The data ended before the value being read was complete.
class BoxOutOfDataError final : public BoxError {
public:
    BoxOutOfDataError();
};

// The bytes are not a value or a box file of this store (bad header, checksum or tag, nesting
// too deep, bytes left over).
class BoxCorruptDataError final : public BoxError {
public:
    explicit BoxCorruptDataError(const QString &message);
};

// The file system refused: a folder, file or rename could not be made, read or removed. A failed
// write of the box file carries its cause.
class BoxIoError final : public BoxError {
public:
    explicit BoxIoError(const QString &message, std::optional<foundation::FileWriteCause> cause = std::nullopt);
    std::optional<foundation::FileWriteCause> cause() const { return m_cause; }

private:
    std::optional<foundation::FileWriteCause> m_cause;
};

// A stored value cannot be converted to the kind its field or box requires, or a required field
// is missing. Counts as a program error (a failed type conversion), not as the store's error.
class BoxTypeConversionError final : public std::logic_error {
public:
    explicit BoxTypeConversionError(const QString &message);
};

} // namespace tovrik
