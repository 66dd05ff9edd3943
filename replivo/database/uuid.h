#pragma once

#include "foundation/ids.h"

#include <QString>

namespace replivo {

// A new row id: a random UUID version 4 from the process-wide generator over a secure source.
inline QString uuid()
{
    return foundation::Ids::uuidV4();
}

} // namespace replivo
