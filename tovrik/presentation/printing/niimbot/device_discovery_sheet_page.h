#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The "Connect Printer" page the print sheet's connection section pushes: its header (title,
// back, close) over DeviceDiscoveryContent filling the sheet's height, and "Scan again" at the
// bottom. The page's holders (the lists, the scanning flag, the orchestrator) live while it is
// shown; leaving it stops the scan.
class DeviceDiscoverySheetPage final : public SheetPageI {
public:
    static constexpr const char *pageId = "device_discovery_sheet_page";

    DeviceDiscoverySheetPage(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                             std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;
};

} // namespace tovrik
