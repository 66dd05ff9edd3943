#pragma once

#include "tovrik_ui/utils/icon_data.h"

#include <QColor>

namespace sample_icons {

// The icons and the accent the kit's component tests draw with.
constexpr tovrik_ui::IconData houseIcon{0xE2C2};   // "house"
constexpr tovrik_ui::IconData boxIcon{0xE390};     // "package"
constexpr tovrik_ui::IconData sailIcon{0xE012};
constexpr tovrik_ui::IconData themeIcon{0xE6C8};
constexpr tovrik_ui::IconData pencilIcon{0xE3AE};  // "pencil"
constexpr tovrik_ui::IconData mapIcon{0xE316};     // "map-pin"
constexpr tovrik_ui::IconData warningIcon{0xE4E0}; // "warning"
constexpr tovrik_ui::IconData checkIcon{0xE182};   // "check"
constexpr tovrik_ui::IconData tagIcon{0xE478};     // "tag"
constexpr tovrik_ui::IconData eyeIcon{0xE220, tovrik_ui::CIconStyle::bold}; // "eye"
inline const QColor green = QColor::fromRgba(0xFF42AF8B);

} // namespace sample_icons
