/*
 * Ties a switch to one stored flag in a loop: a tap writes through `store`, and the changed record
 * comes back through the listener to set the knob.
 */
#include "tovrik/presentation/pages/settings/setting_switch.h"

#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/local_storage/local_settings_providers.h"
#include "tovrik_ui/screen/consumer_view.h"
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
    // The stored value shows from the first paint, without a slide.
    ConsumerView::bind(this, [this](ViewRef &ref) {
        setValue(m_read(ref.read(localSettingsNProvider)), false);
        // Selecting with m_read narrows the listening to this one flag, so changes to other
        // settings don't touch the switch.
        ref.listen(localSettingsNProvider.select(m_read), [this](const bool &on) { setValue(on); });
    });
}

} // namespace tovrik
