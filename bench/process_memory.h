#pragma once

#include <QByteArray>
#include <QFile>

namespace bench {

// A figure of this process's memory from /proc/self/status (Linux), in kB: "VmRSS" resident now,
// "VmHWM" resident at most, "RssAnon"/"RssFile" the resident parts; -1 where it cannot be read.
inline long processMemoryKb(const char *field = "VmRSS")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace bench
