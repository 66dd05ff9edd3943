#include "tovrik/presentation/pages/settings/setting_switch.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

SettingSwitch::SettingSwitch(Read read, Store store, QWidget *parent)
    : CSwitch(false,
              [this, store = std::move(store)](bool value) {
                  store(*ProviderScope::of(this).read(localSettingsRepositoryProvider), value);
              },
              parent),
      m_read(std::move(read))
{
}

void SettingSwitch::showEvent(QShowEvent *event)
{
    CSwitch::showEvent(event);
    if (m_listening)
        return;
    m_listening = true;
    foundation::ProviderContainer &container = ProviderScope::of(this);
    setValue(m_read(container.read(localSettingsNProvider)), false);
    m_stored = container.listen(localSettingsNProvider.select(m_read), [this](const bool &on) { setValue(on); });
}

} // namespace tovrik
