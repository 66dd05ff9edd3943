/*
 * Tells callers when a language's texts may be used. English is ready at once; for Czech,
 * whenLoaded queues the callback, and the first caller starts the one loading step, which then
 * runs everything queued. The flags, the counter and the queue share one mutex.
 */
#include "tovrik/i18n/translations_loader.h"

#include "tovrik/i18n/app_locale.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace tovrik {

struct TranslationsLoader::State {
    mutable QMutex mutex;
    bool czechLoaded = false;
    bool loading = false;
    int loads = 0;
    std::vector<std::function<void()>> waiting;

    // The loading step. The Czech texts are compiled in, so loading only makes them available;
    // it runs once, and releases everyone who waited for it.
    void finishLoading()
    {
        std::vector<std::function<void()>> done;
        {
            QMutexLocker lock(&mutex);
            czechLoaded = true;
            loading = false;
            ++loads;
            done.swap(waiting);
        }
        // Run in the order they were queued and outside the lock, so a callback may itself call
        // whenLoaded or isLoaded without deadlocking.
        for (const auto &callback : done)
            callback();
    }
};

TranslationsLoader::TranslationsLoader() : m_state(std::make_shared<State>()) {}

TranslationsLoader::~TranslationsLoader() = default;

TranslationsLoader &TranslationsLoader::shared()
{
    static TranslationsLoader loader;
    return loader;
}

void TranslationsLoader::whenLoaded(AppLocale locale, std::function<void()> done)
{
    if (locale == AppLocale::en) {
        done();
        return;
    }
    bool start = false;
    {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->czechLoaded) {
            lock.unlock();
            done();
            return;
        }
        m_state->waiting.push_back(std::move(done));
        // Only the caller that finds no loading under way starts it; later ones just wait in the
        // queue.
        start = !m_state->loading;
        m_state->loading = true;
    }
    if (!start)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        m_state->finishLoading();
        return;
    }
    // Runs later, from the application's event loop. The captured shared pointer keeps the state
    // alive until then, even if the loader is gone.
    QMetaObject::invokeMethod(app, [state = m_state] { state->finishLoading(); }, Qt::QueuedConnection);
}

bool TranslationsLoader::isLoaded(AppLocale locale) const
{
    if (locale == AppLocale::en)
        return true;
    QMutexLocker lock(&m_state->mutex);
    return m_state->czechLoaded;
}

int TranslationsLoader::loadCount() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->loads;
}

} // namespace tovrik
