#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace replivo {

// The most bytes one line or BSON document of the sync stream may hold.
inline constexpr qsizetype kMaxSyncLineBytes = 16 * 1024 * 1024;

// Splits a UTF-8 text body into lines at line feeds, carriage return + line feed pairs and lone
// carriage returns, whatever the chunks. Each line comes without its end; empty lines count.
class LineSplitter {
public:
    // The lines that `chunk` completes. Throws FormatException for malformed UTF-8 and
    // PowerSyncProtocolException for a line above kMaxSyncLineBytes.
    QList<QByteArray> add(QByteArrayView chunk);
    // At the end of the body: the last line when it had no line end.
    QList<QByteArray> finish();

private:
    void complete(QList<QByteArray> &lines);

    QByteArray m_pending;
    bool m_afterCarriageReturn = false;
};

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

} // namespace replivo
