#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// Where the engine finds what it runs: the folder "data" (its assets and the compiled
// application "app.so"), the application's entry point and the arguments handed to it.
class EngineProject {
public:
    // The folder "data" beside the running program.
    static EngineProject besideExecutable();

    explicit EngineProject(const QString &dataFolder);

    QString dataFolder() const { return m_dataFolder; }
    QString assetsPath() const;
    QString appLibraryPath() const;

    // Empty: the application's default entry point.
    QString entryPoint() const { return m_entryPoint; }
    void setEntryPoint(const QString &name) { m_entryPoint = name; }

    QStringList entryPointArguments() const { return m_arguments; }
    void setEntryPointArguments(const QStringList &arguments) { m_arguments = arguments; }

private:
    QString m_dataFolder;
    QString m_entryPoint;
    QStringList m_arguments;
};

} // namespace engine
