#pragma once

#include "foundation/enum_names.h"

#include <QString>

namespace tovrik {

// Why a file of the application-data folder could not be used, in the terms a user can act on.
ORDOVA_ENUM(FileProblemCause, noPermission, notAFolder, notADatabase, damaged, emptied, diskFull);

struct FileProblem {
    FileProblemCause cause;
    // The file (or folder) it is about.
    QString file;
};

// The mark beside the register file that it held data at an earlier start; the user deletes it
// to start afresh.
inline QString registerMarkOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".had-data");
}

} // namespace tovrik
