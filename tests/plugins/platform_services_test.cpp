/*
 * Builds a ProviderContainer from the overrides of one fake platform and reads the platform
 * providers back, expecting the matching fake from each. The list of checks is written by hand, so
 * a new provider needs its own line here.
 */
#include "support/platform/fake_platform_services.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"

#include <gtest/gtest.h>

TEST(PlatformServices, StartUpOverridesEveryPlatformProvider)
{
    platformfakes::FakePlatform fakes;
    // The overrides go in at construction, before any read, so the first read of a provider
    // already has to yield the fake.
    foundation::ProviderContainer container(fakes.services().overrides());
    EXPECT_EQ(container.read(tovrik::audioPlayerProvider), fakes.audioPlayer);
    EXPECT_EQ(container.read(tovrik::vibrationServiceProvider), fakes.vibration);
    EXPECT_EQ(container.read(tovrik::connectivityProvider), fakes.connectivity);
    EXPECT_EQ(container.read(tovrik::clipboardProvider), fakes.clipboard);
    EXPECT_EQ(container.read(tovrik::urlLauncherProvider), fakes.urlLauncher);
    EXPECT_EQ(container.read(tovrik::fileSaverProvider), fakes.fileSaver);
    EXPECT_EQ(container.read(tovrik::filePickerProvider), fakes.filePicker);
    EXPECT_EQ(container.read(tovrik::fileDropsProvider), fakes.fileDrops);
    EXPECT_EQ(container.read(tovrik::shareProvider), fakes.share);
    EXPECT_EQ(container.read(tovrik::permissionsProvider), fakes.permissions);
}
