/*
 * Replaces the settings provider with a notifier that answers a value chosen by the test, so that
 * providers derived from the settings can be read without a settings file.
 */
#pragma once

#include "tovrik/infrastructure/local_storage/local_settings_n.h"

namespace shelltest {

// Settings held in memory instead of the store's.
class FixedSettings : public tovrik::LocalSettingsN {
public:
    explicit FixedSettings(tovrik::LocalSettings settings) : m_settings(std::move(settings)) {}
    tovrik::LocalSettings build(foundation::Ref &) override { return m_settings; }

private:
    tovrik::LocalSettings m_settings;
};

inline foundation::ProviderOverride fixedSettings(tovrik::LocalSettings settings)
{
    // The factory keeps its own copy, so the caller's settings need not outlive the call.
    return tovrik::localSettingsNProvider.overrideWith([settings] { return std::make_unique<FixedSettings>(settings); });
}

} // namespace shelltest
