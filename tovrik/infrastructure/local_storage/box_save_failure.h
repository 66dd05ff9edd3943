#pragma once

#include "foundation/whole_file.h"

#include <QString>

#include <optional>

namespace tovrik {

// A write of a box file that the file system refused, with its cause when one is known.
struct BoxSaveFailure {
    QString message;
    std::optional<foundation::FileWriteCause> cause;
};

} // namespace tovrik
