/*
 * Fills a box store with the adapters for its stored types, one freshly built object per type, in
 * a single straight run of calls. Sixteen are aliases of the EnumAdapter template, which turns a
 * member into one byte through EnumBytes; the other twelve come from headers of their own. An enum
 * adapter takes its type id from EnumBytes and not from its place in the list, so reordering the
 * calls leaves those ids unchanged.
 */
#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"

#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"
#include "tovrik/infrastructure/local_storage/adapters/item_creation_state_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/item_draft_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/items_filter_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/local_settings_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/niimbot_device_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/printing_format_state_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/printing_item_state_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/scanned_items_state_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/session_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/table_export_column_config_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/token_state_adapter.h"
#include "tovrik/infrastructure/local_storage/adapters/verification_state_adapter.h"

namespace tovrik {

// Keeps no record of earlier calls, so holding to one run per process is up to the caller.
void BoxAdapterRegistrar::registerAdapters(BoxStore &store)
{
    // Alphabetical by type name.
    store.registerAdapter(std::make_shared<AppThemeModeAdapter>());
    store.registerAdapter(std::make_shared<CountFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<CreatedFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<ExpirationFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<InstancesTypeViewModeAdapter>());
    // Not the same as ItemCreationTypeAdapter on the following line, which is a one-byte enum
    // alias; both have to be registered.
    store.registerAdapter(std::make_shared<ItemCreationStateAdapter>());
    store.registerAdapter(std::make_shared<ItemCreationTypeAdapter>());
    store.registerAdapter(std::make_shared<ItemDraftAdapter>());
    store.registerAdapter(std::make_shared<ItemIdEnteringTypeAdapter>());
    store.registerAdapter(std::make_shared<ItemInstancesTypeAdapter>());
    store.registerAdapter(std::make_shared<ItemSortFieldAdapter>());
    store.registerAdapter(std::make_shared<ItemsFilterAdapter>());
    // Reading and writing are not symmetric here: a stored 3 loads as medium and is written back
    // as 1.
    store.registerAdapter(std::make_shared<LabelSizeAdapter>());
    store.registerAdapter(std::make_shared<LastModifiedFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<LastPrintedFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<LocalSettingsAdapter>());
    store.registerAdapter(std::make_shared<NiimbotDeviceAdapter>());
    store.registerAdapter(std::make_shared<PrintModeAdapter>());
    store.registerAdapter(std::make_shared<PrinterTypeAdapter>());
    store.registerAdapter(std::make_shared<PrintingFormatStateAdapter>());
    store.registerAdapter(std::make_shared<PrintingItemStateAdapter>());
    store.registerAdapter(std::make_shared<ScannedItemsStateAdapter>());
    store.registerAdapter(std::make_shared<SessionAdapter>());
    store.registerAdapter(std::make_shared<TableExportColumnConfigAdapter>());
    store.registerAdapter(std::make_shared<TokenStateAdapter>());
    // Goes through a lookup table instead of declaration positions, so verifiedToday is written as
    // 9 and 9 reads back as verifiedToday.
    store.registerAdapter(std::make_shared<VerificationFilterPresetAdapter>());
    store.registerAdapter(std::make_shared<VerificationSelectionModeAdapter>());
    store.registerAdapter(std::make_shared<VerificationStateAdapter>());
}

} // namespace tovrik
