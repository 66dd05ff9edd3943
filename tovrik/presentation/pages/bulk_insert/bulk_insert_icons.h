#pragma once

#include "tovrik_ui/gallery/item_preview_card_view.h"

// The glyphs of the bulk-insert wizard beyond those of the preview cards.
namespace tovrik::bulkinsert_icons {

using tovrik_ui::IconData;
using namespace tovrik_ui::previewicons;

constexpr IconData arrowLeft{0xE058};
constexpr IconData arrowRight{0xE06C};
constexpr IconData upload{0xE4C0};      // upload-simple
constexpr IconData csvFile{0xEB1C};     // file-csv
constexpr IconData file{0xE23A};        // file-text
constexpr IconData download{0xE20C};    // download-simple
constexpr IconData info{0xE2CE};
constexpr IconData importIcon{0xE5DC};  // arrow-square-in
constexpr IconData name{0xE48A};        // text-t
constexpr IconData code{0xE0B8};        // barcode
constexpr IconData description{0xE484}; // text-align-left
constexpr IconData parent{0xE466};      // stack

} // namespace tovrik::bulkinsert_icons
