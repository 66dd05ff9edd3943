#include "support/screen/screen_test.h"

#include "tovrik_ui/screen/provider_scope.h"

#include <QThreadPool>

namespace testsupport {

ScreenTest::ScreenTest()
    : clock(std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 14, 10, 0))),
      timers(std::make_shared<foundation::FakeTimers>(clock)),
      m_host(std::make_unique<ThemedHost>())
{
}

ScreenTest::~ScreenTest()
{
    m_host.reset();
    // Deferred deletes of the window's views go before the container.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_container.reset();
}

void ScreenTest::overrideProviders(std::vector<foundation::ProviderOverride> overrides)
{
    EXPECT_FALSE(m_container) << "overrides come before the container is first used";
    m_overrides = std::move(overrides);
}

foundation::ProviderContainer &ScreenTest::container()
{
    if (!m_container) {
        m_container = std::make_unique<foundation::ProviderContainer>(m_overrides);
        tovrik_ui::ProviderScope::install(m_host.get(), *m_container);
    }
    return *m_container;
}

void ScreenTest::settle()
{
    drainEvents();
    // Background work (a box's file write, a file parse) reports back through the event loop once
    // its pool thread is done: wait for it, a little at a time, so that a loaded machine settles to
    // the same screen as an idle one.
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int i = 0; i < 300 && pool->activeThreadCount() > 0; ++i) {
        pool->waitForDone(10);
        drainEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host->settle();
}

void ScreenTest::advance(qint64 ms)
{
    const qint64 frame = 16;
    for (qint64 done = 0; done < ms; done += frame) {
        const qint64 step = std::min(frame, ms - done);
        timers->advance(std::chrono::milliseconds(step));
        animationClock.advance(step);
        drainEvents();
    }
    settle();
}

void ScreenTest::setTexts(tovrik_ui::TextTable texts)
{
    m_host->theme().setTexts(std::move(texts));
    settle();
}

void ScreenTest::shoot(const QString &name) { m_host->shoot(name); }

} // namespace testsupport
