#pragma once

#include <QFuture>

namespace tovrik {

// The screen orientations the application allows: portrait-up only, where the platform turns the
// screen at all. The desktop builds have nothing to turn, so the request completes at once.
class OrientationUtils {
public:
    static QFuture<void> setPreferendOrientations();
};

} // namespace tovrik
