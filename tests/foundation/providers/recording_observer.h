/*
 * Turns the provider callbacks into plain strings in one list, so that a test can compare a whole
 * sequence of events at once. The container argument is ignored, which means events from a nested
 * container look the same as those from its parent.
 */
#pragma once

#include "foundation/providers/provider_observer.h"

#include <QStringList>

// Writes every provider event as "<event> <name>" ("fail <name>: <what>").
class RecordingObserver : public foundation::ProviderObserver {
public:
    QStringList events;

    void didAddProvider(const foundation::ProviderBase &p, foundation::ProviderContainer &) override
    {
        events << "add " + p.name();
    }
    void didUpdateProvider(const foundation::ProviderBase &p, foundation::ProviderContainer &) override
    {
        events << "update " + p.name();
    }
    void didDisposeProvider(const foundation::ProviderBase &p, foundation::ProviderContainer &) override
    {
        events << "dispose " + p.name();
    }
    void providerDidFail(const foundation::ProviderBase &p, const foundation::StreamError &e,
                         foundation::ProviderContainer &) override
    {
        events << "fail " + p.name() + ": " + foundation::describeException(e.error);
    }

    // The events about one provider.
    QStringList about(const QString &name) const
    {
        QStringList out;
        for (const QString &e : events) {
            // The name is the second word. "fail brokenProvider: no database" gives
            // "brokenProvider:", so the colon is removed before comparing.
            if (e.section(' ', 1, 1).remove(':') == name)
                out << e;
        }
        return out;
    }
};
