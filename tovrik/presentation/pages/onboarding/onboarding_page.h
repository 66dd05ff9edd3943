#pragma once

#include "foundation/providers/provider_subscription.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <functional>

namespace tovrik_ui {
class CButton;
}

namespace tovrik {

class OnboardingCarousel;
class OnboardingPageIndicator;
class OnboardingSlideView;

// The first-run introduction: four pages of what the application does, swiped horizontally, with
// "Skip", the page dots and the next arrow below them ("Get Started" in its place on the last
// page). Skipping and "Get Started" both finish: the onboarding is stored as seen; then, while
// this page is still shown, the feature tour starts and `openItems` runs (the caller replaces the
// navigation with the items screen). A page left while the flag is being stored starts nothing.
class OnboardingPage : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    // The picture is this high in windows at least `tallWindow` high, else `shortPicture`.
    static constexpr int tallWindow = 700, tallPicture = 280, shortPicture = 200;

    explicit OnboardingPage(std::function<void()> openItems, QWidget *parent = nullptr);

    OnboardingCarousel *carousel() const { return m_carousel; }
    OnboardingPageIndicator *indicator() const { return m_indicator; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pageChanged(int page);
    void finish();
    // Runs `next` once the settings every screen reads show the onboarding as seen.
    void whenSeenInSettings(std::function<void()> next);
    void showFailure(const std::exception_ptr &failure);

    std::function<void()> m_openItems;
    QList<OnboardingSlideView *> m_slides;
    OnboardingCarousel *m_carousel;
    OnboardingPageIndicator *m_indicator;
    QWidget *m_skip;
    QWidget *m_next;
    tovrik_ui::CButton *m_getStarted;
    bool m_finishing = false;
    foundation::ProviderSubscription m_seenWatch;
};

} // namespace tovrik
