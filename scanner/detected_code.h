#pragma once

#include <QMetaType>
#include <QList>
#include <QPolygon>
#include <QString>
#include <QStringList>

#include <optional>

namespace scanner {

// One code found in a frame.
struct DetectedCode {
    // The code's text as decoded (UTF-8 text, or bytes read in the code's character set); absent
    // when the code carries no text.
    std::optional<QString> rawText;
    // The symbology's name ("QRCode", "EAN-13", …).
    QString format;
    // Its corners in frame pixels, clockwise from the top left.
    QPolygon position;

    friend bool operator==(const DetectedCode &, const DetectedCode &) = default;
};

// The codes' texts in their order (the empty text for a code without one).
inline QStringList rawTextsOf(const QList<DetectedCode> &codes)
{
    QStringList texts;
    for (const DetectedCode &code : codes)
        texts << code.rawText.value_or(QString());
    return texts;
}

} // namespace scanner

Q_DECLARE_METATYPE(scanner::DetectedCode)
