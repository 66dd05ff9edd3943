#pragma once

#include "tovrik/infrastructure/local_storage/local_settings.h"
#include "tovrik/infrastructure/local_storage/local_settings_repository.h"
#include "tovrik_ui/components/switch/c_switch.h"

namespace tovrik {

// A switch showing one flag of the local settings record: a tap stores the new value through the
// settings repository, and the knob slides when the stored record says so.
class SettingSwitch : public tovrik_ui::CSwitch {
    Q_OBJECT
public:
    using Read = std::function<bool(const LocalSettings &)>;
    using Store = std::function<QFuture<void>(LocalSettingsRepository &, bool)>;

    SettingSwitch(Read read, Store store, QWidget *parent = nullptr);

private:
    Read m_read;
};

} // namespace tovrik
