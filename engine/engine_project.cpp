/*
 * Derives the library and asset paths from one data folder: /opt/x/data gives /opt/x/data/app.so.
 */
#include "engine/engine_project.h"

#include <QCoreApplication>
#include <QDir>

namespace engine {

EngineProject EngineProject::besideExecutable()
{
    return EngineProject(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
}

// Made absolute here because Engine::run refuses a relative library path.
EngineProject::EngineProject(const QString &dataFolder) : m_dataFolder(QDir(dataFolder).absolutePath()) {}

QString EngineProject::assetsPath() const
{
    return m_dataFolder + QStringLiteral("/assets");
}

QString EngineProject::appLibraryPath() const
{
    return m_dataFolder + QStringLiteral("/app.so");
}

} // namespace engine
