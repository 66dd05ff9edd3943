/*
 * Holds the process-wide factory registry, guarded by a mutex, and the one decoder that reads from
 * it.
 */
#include "tovrik/infrastructure/backend/client/json_decoder.h"

namespace tovrik {

bool GeneratedMapping::putIfAbsent(const QString &typeName, Factory factory)
{
    QMutexLocker lock(&m_mutex);
    // The first factory under a name stays; registering again is harmless.
    if (m_factories.contains(typeName))
        return false;
    m_factories.insert(typeName, std::move(factory));
    return true;
}

GeneratedMapping::Factory GeneratedMapping::find(const QString &typeName) const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy, so the caller runs the factory after the lock is released.
    return m_factories.value(typeName);
}

qsizetype GeneratedMapping::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_factories.size();
}

GeneratedMapping &generatedMapping()
{
    static GeneratedMapping mapping;
    return mapping;
}

const CustomJsonDecoder &jsonDecoder()
{
    static const CustomJsonDecoder decoder(generatedMapping());
    return decoder;
}

} // namespace tovrik
