/*
 * Returns an already finished future, so callers can chain on it.
 */
#include "tovrik/core/orientation_utils.h"

namespace tovrik {

QFuture<void> OrientationUtils::setPreferendOrientations()
{
    return QtFuture::makeReadyFuture();
}

} // namespace tovrik
