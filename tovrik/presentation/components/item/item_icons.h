#pragma once

#include "tovrik_ui/utils/icon_data.h"

namespace tovrik {

// The glyphs of the item screens (code points of the icon font, regular style).
struct ItemIcons {
    static constexpr tovrik_ui::IconData expiration{0xE10C};   // "calendar-x"
    static constexpr tovrik_ui::IconData checkin{0xE712};      // "calendar-check"
    static constexpr tovrik_ui::IconData calendar{0xE108};     // "calendar"
    static constexpr tovrik_ui::IconData info{0xE2CE};         // "info"
    static constexpr tovrik_ui::IconData options{0xE208};      // "dots-three-vertical"
    static constexpr tovrik_ui::IconData item{0xE1DA};         // "cube"
    static constexpr tovrik_ui::IconData code{0xE3E6};         // "qr-code"
    static constexpr tovrik_ui::IconData codeUsed{0xE4E0};     // "warning"
    static constexpr tovrik_ui::IconData location{0xE316};     // "map-pin"
    static constexpr tovrik_ui::IconData type{0xE466};         // "stack"
    static constexpr tovrik_ui::IconData tag{0xE478};          // "tag"
    static constexpr tovrik_ui::IconData trash{0xE4A6};        // "trash"
    static constexpr tovrik_ui::IconData printer{0xE3DC};      // "printer"
    static constexpr tovrik_ui::IconData filter{0xE266};       // "funnel"
    static constexpr tovrik_ui::IconData showAll{0xE26C};      // "funnel-x"
    static constexpr tovrik_ui::IconData search{0xE30C};       // "magnifying-glass"
    static constexpr tovrik_ui::IconData clear{0xE4F8};        // "x-circle"
    static constexpr tovrik_ui::IconData users{0xE4D6};        // "users"
    static constexpr tovrik_ui::IconData count{0xE2F6};        // "list-numbers"
    static constexpr tovrik_ui::IconData modified{0xE3B4};     // "pencil-simple"
    static constexpr tovrik_ui::IconData created{0xE7B4};      // "calendar-dots"
    static constexpr tovrik_ui::IconData sort{0xE098};         // "arrows-down-up"
    static constexpr tovrik_ui::IconData more{0xE1FE};         // "dots-three"
    static constexpr tovrik_ui::IconData history{0xE1A0};      // "clock-counter-clockwise"
    static constexpr tovrik_ui::IconData bulk{0xE198};         // "clipboard-text"
    static constexpr tovrik_ui::IconData noSelection{0xE7C8};  // "cursor-click"
};

} // namespace tovrik
