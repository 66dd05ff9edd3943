#pragma once

#include <QCoreApplication>
#include <QString>

namespace tovrik {

// The folder "data" beside the program, where the libraries loaded on first use lie (the camera,
// the PDF viewer).
inline QString programDataFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

} // namespace tovrik
