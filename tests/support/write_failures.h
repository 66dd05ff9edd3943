#pragma once

#include "foundation/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <ostream>
#include <vector>

namespace testsupport {

// The ways a file write fails, for tables of writers: a disk that fills while a file smaller than
// any write buffer is written (the failure shows only at the sync) or while a larger one is, a
// folder without permission, a read-only disk.
struct WriteFailure {
    const char *name;
    foundation::FileWriteCause cause;
    qint64 acceptedBytes;
    qint64 fileBytes;
};

inline std::vector<WriteFailure> writeFailures()
{
    return {
        {"DiskFullBelowTheBuffer", foundation::FileWriteCause::diskFull, 1 << 20, 300},
        {"DiskFullAboveTheBuffer", foundation::FileWriteCause::diskFull, 64 * 1024, 1 << 20},
        {"NoPermission", foundation::FileWriteCause::noPermission, 0, 300},
        {"ReadOnlyDisk", foundation::FileWriteCause::readOnly, 0, 300},
    };
}

inline std::ostream &operator<<(std::ostream &out, const WriteFailure &failure) { return out << failure.name; }

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The names in `folder`, hidden ones too: a temporary file left behind shows here.
inline QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// `size` bytes of a pattern that no truncation or shift leaves equal.
inline QByteArray patternBytes(qint64 size, char seed = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(seed + (i * 7 + i / 251) % 26);
    return bytes;
}

} // namespace testsupport
