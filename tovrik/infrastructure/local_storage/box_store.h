#pragma once

#include "tovrik/infrastructure/local_storage/box.h"
#include "tovrik/infrastructure/local_storage/box_adapter_registry.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tovrik {

// The key-value box store: one folder of box files and the type adapters that encode the
// application's types in them.
class BoxStore {
public:
    BoxStore();

    // Sets the folder the box files live in; it is created when a box is first opened.
    void init(const QString &directory);
    bool isInitialized() const { return !m_directory.isEmpty(); }
    const QString &directory() const { return m_directory; }

    // Fails with BoxError for a type id out of range or taken.
    void registerAdapter(std::shared_ptr<const BoxTypeAdapter> adapter);
    bool isAdapterRegistered(int typeId) const { return m_adapters->contains(typeId); }
    std::shared_ptr<const BoxAdapterRegistry> adapters() const { return m_adapters; }

    // Opens a box (the open one again when it is open). Box names are 1 to 64 characters of a-z,
    // 0-9 and "_", so that a name cannot reach outside the folder. Fails with BoxError for a bad
    // name or an uninitialised store, BoxIoError when the folder or file cannot be used, and as
    // box_file::decode when the file's contents cannot be read.
    BoxPtr openBox(const QString &name);
    // Closes the box if it is open and removes its files. Fails with BoxIoError when a file stays.
    void deleteBoxFromDisk(const QString &name);
    // Closes the box if it is open and moves its file aside, beside the box files, under a name
    // no box takes ("<name>.unreadable-<date>-<time>.box"), so that the user can still hand it
    // over; then removes what else the box left. Answers the kept file, none for an empty or
    // missing one. Fails with BoxIoError when the file can be neither moved nor removed.
    QString setBoxAside(const QString &name);

    // The file of a box.
    QString boxPath(const QString &name) const;

private:
    void checkName(const QString &name) const;

    QString m_directory;
    std::shared_ptr<BoxAdapterRegistry> m_adapters;
    QHash<QString, std::weak_ptr<Box>> m_open;
};

} // namespace tovrik
