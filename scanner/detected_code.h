#pragma once

#include <QMetaType>
#include <QPolygon>
#include <QString>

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

} // namespace scanner

Q_DECLARE_METATYPE(scanner::DetectedCode)
