/*
 * Opens, deletes and sets aside the box files of one folder. The folder must be set with init
 * first, because the three operations on a named box go through checkName, which refuses an empty
 * folder. They share m_open, whose weak pointers let callers get the same open box without the
 * store keeping it alive.
 */
#include "tovrik/infrastructure/local_storage/box_store.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tovrik {

BoxStore::BoxStore() : m_adapters(std::make_shared<BoxAdapterRegistry>()) {}

void BoxStore::init(const QString &directory)
{
    m_directory = QDir::cleanPath(directory);
}

void BoxStore::registerAdapter(std::shared_ptr<const BoxTypeAdapter> adapter)
{
    m_adapters->add(std::move(adapter));
}

void BoxStore::checkName(const QString &name) const
{
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]{1,64}$"));
    if (!isInitialized())
        throw BoxError(QStringLiteral("The box store is not initialised"));
    if (!valid.match(name).hasMatch())
        throw BoxError(QStringLiteral("Invalid box name: %1").arg(name));
}

QString BoxStore::boxPath(const QString &name) const
{
    return m_directory + u'/' + name + QStringLiteral(".box");
}

BoxPtr BoxStore::openBox(const QString &name)
{
    checkName(name);
    // An expired pointer or a closed box falls through, and the box made below replaces its entry.
    if (BoxPtr open = m_open.value(name).lock(); open && open->isOpen())
        return open;
    if (!QDir().mkpath(m_directory))
        throw BoxIoError(QStringLiteral("Cannot create the folder %1").arg(m_directory));
    auto box = std::make_shared<Box>(name, boxPath(name), m_adapters);
    m_open.insert(name, box);
    return box;
}

void BoxStore::deleteBoxFromDisk(const QString &name)
{
    checkName(name);
    // The entry is taken out and the box closed before its files go, so a later openBox starts
    // with a new Box.
    if (BoxPtr open = m_open.take(name).lock())
        open->close();
    const QString fileName = name + QStringLiteral(".box");
    QDir dir(m_directory);
    // The file itself and any new file a write left behind when it was cut off.
    const QStringList files = dir.entryList({fileName, fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    // For "items" this finds "items.box" and names such as "items.box.x". A file set aside,
    // "items.unreadable-...", does not match and survives.
    for (const QString &file : files) {
        if (!dir.remove(file))
            throw BoxIoError(QStringLiteral("Cannot delete %1").arg(dir.filePath(file)));
    }
}

QString BoxStore::setBoxAside(const QString &name)
{
    checkName(name);
    if (BoxPtr open = m_open.take(name).lock())
        open->close();
    const QFileInfo file(boxPath(name));
    QString kept;
    if (file.exists() && file.size() > 0) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString stem = m_directory + u'/' + name + QStringLiteral(".unreadable-") + stamp;
        kept = stem + QStringLiteral(".box");
        // Two calls within one second get the same stamp, so the second file ends in "-2.box", the
        // next in "-3.box".
        for (int n = 2; QFileInfo::exists(kept); ++n)
            kept = stem + u'-' + QString::number(n) + QStringLiteral(".box");
        // After a failed rename the answer is empty, and the deletion below still removes the
        // original.
        if (!QFile::rename(file.filePath(), kept))
            kept.clear();
    }
    deleteBoxFromDisk(name);
    return kept;
}

} // namespace tovrik
