#include "tovrik/presentation/pages/feature_tour/feature_tour_wrapper.h"

#include "tovrik/presentation/components/tour/showcase_host.h"
#include "tovrik/presentation/components/tour/showcase_keys.h"
#include "tovrik/presentation/pages/feature_tour/feature_tour_demo_overrides.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

FeatureTourWrapper::FeatureTourWrapper(QWidget *child, QWidget *parent) : QWidget(parent), m_host(new QWidget(this))
{
    setObjectName(QStringLiteral("featureTourWrapper"));
    Column{m_host}.attachTo(this);
    m_host->setObjectName(QStringLiteral("featureTourHost"));
    Column{}.attachTo(m_host); // the host's child is swapped at run time (setChild)
    ProviderScope::installNested(m_host, featureTourDemoOverrides());

    // Every step goes to the container above the demo scope, where the tour's state lives.
    const auto container = [this]() -> foundation::ProviderContainer & { return ProviderScope::of(this); };
    m_showcase = new ShowcaseHost(
        {.onStep = [container](int index) { container().notifier(showcaseStepIndexProvider).set(index); },
         .onStepDone = [container] { container().notifier(featureTourControllerProvider).advanceStep(); },
         .onFinished = [container] { container().notifier(featureTourControllerProvider).skipTour(); },
         .counter = [container] { return container().read(showcaseStepDisplayProvider); }},
        this);
    setChild(child);
    // The demo mode is the outer scope's (the demo data's scope is the host's).
    ConsumerView::bind(this, [this](ViewRef &ref) { ref.listen(isInDemoModeProvider, [this](const bool &demo) { demoModeChanged(demo); }); });
}

FeatureTourWrapper::~FeatureTourWrapper()
{
    if (m_pendingStart)
        m_pendingStart->cancel();
}

void FeatureTourWrapper::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    if (m_child)
        m_host->layout()->removeWidget(m_child);
    m_child = child;
    if (child)
        m_host->layout()->addWidget(child);
}

void FeatureTourWrapper::demoModeChanged(bool demo)
{
    if (!demo) {
        m_started = false;
        return;
    }
    // One wait at a time: starting the tour again before it shows starts one sequence.
    if (m_started || (m_pendingStart && m_pendingStart->isActive()))
        return;
    m_pendingStart = AnimationClock::current()->singleShot(startDelayMs, this, [this] { startSequence(); });
}

void FeatureTourWrapper::startSequence()
{
    m_started = true;
    AnimationClock::current()->singleShot(highlightDelayMs, this, [this] {
        if (m_host && isVisible())
            m_showcase->start(ShowcaseKeys::itemsPageTourKeys());
    });
}

} // namespace tovrik
