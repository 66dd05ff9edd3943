#pragma once

#include "support/screen/themed_host.h"

#include "foundation/fake_clock.h"
#include "foundation/fake_timers.h"
#include "foundation/providers/provider_container.h"
#include "tovrik_ui/animation/manual_animation_clock.h"
#include "tovrik_ui/texts/text_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

// The fixture of a screen's (or a kit component's) test:
// - a themed window (ThemedHost) whose provider container is built from the test's overrides;
// - fake clocks: the animation clock and a wall clock (`clock`, for the test's clock provider,
//   with its `timers` for the timers provider), which advance() moves together, frame by frame,
//   never sleeping;
// - screenshots of the window in the light and the dark scheme (shoot()), saved when
//   ORDOVA_SCREENSHOT_DIR is set.
//
//   class SettingsScreenTest : public testsupport::ScreenTest {};
//   TEST_F(SettingsScreenTest, ShowsTheStoredMode) {
//       overrideProviders({settingsProvider.overrideWithValue(stored)});
//       auto *screen = mount(buildSettingsScreen());
//       ...
//       shoot("settings_screen");
//   }
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;

    // Overrides of the test's container; before the container is first used (mount, container()).
    void overrideProviders(std::vector<foundation::ProviderOverride> overrides);
    // The container (made on first use and placed on the window).
    foundation::ProviderContainer &container();
    ThemedHost &host() { return *m_host; }

    // Puts `screen` in the window, `width` wide and `height` high (0: as high as it needs), shows
    // and lays it out.
    template <typename W>
    W *mount(W *screen, int width = 420, int height = 0)
    {
        container();
        m_host->resize(width, m_host->height());
        m_host->setFixedContentHeight(height);
        m_host->add(screen);
        settle();
        return screen;
    }
    // Lets queued work run (rebuilds, continuations, deferred deletes) and lays the window out.
    void settle();
    // Moves both clocks on by `ms`, then settles.
    void advance(qint64 ms);
    // Shows the window's texts from `texts` (a language switch).
    void setTexts(tovrik_ui::TextTable texts);
    // Saves "<name>-light.png" and "<name>-dark.png" of the window; the window is light after.
    void shoot(const QString &name);

    tovrik_ui::ManualAnimationClock animationClock;
    // Starts at Saturday 14 March 2026, 10:00 local time.
    std::shared_ptr<foundation::FakeClock> clock;
    // Timers on `clock`, which advance() fires (give them to the timers provider).
    std::shared_ptr<foundation::FakeTimers> timers;

private:
    tovrik_ui::ScopedAnimationClock m_clockScope{&animationClock};
    std::vector<foundation::ProviderOverride> m_overrides;
    // Made before the window and gone after it: the window's views hold subscriptions to it.
    std::unique_ptr<foundation::ProviderContainer> m_container;
    std::unique_ptr<ThemedHost> m_host;
};

} // namespace testsupport
