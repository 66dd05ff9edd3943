#pragma once

#include "tovrik/domain/filters/date_filter_preset.h"
#include "tovrik/presentation/dialogs/sheets/models/date_range_selection_sheet_type.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include "foundation/date_time.h"

namespace tovrik {

// The starting preset of each date field; only the one of the sheet's field counts.
struct DateRangeInitialPresets {
    ExpirationFilterPreset initialExpirationPreset = ExpirationFilterPreset::none;
    VerificationFilterPreset initialVerificationPreset = VerificationFilterPreset::none;
    LastModifiedFilterPreset initialLastModifiedPreset = LastModifiedFilterPreset::none;
    CreatedFilterPreset initialCreatedPreset = CreatedFilterPreset::none;
    LastPrintedFilterPreset initialLastPrintedPreset = LastPrintedFilterPreset::none;
};

// The title of a date range sheet for its field ("Expiration date", "Verification date", ...).
tovrik_ui::UiText dateRangeSheetTitle(DateRangeSelectionSheetType type);

// The header of a date range sheet: its field's title, the back button (or `header`'s back
// override) and the close button.
QWidget *dateRangeSelectionHeader(DateRangeSelectionSheetType type, const SheetHeader &header);

// Restricts one date field of the items filter: the field's presets, of which a tap hands the
// preset's bounds (computed at that moment) to onConfirm, and a custom row with two date tiles
// and "Save". It only chooses: storing the result and returning to the caller's page are the
// caller's. Pushed onto an open sheet (it can always go back).
class DateRangeSelectionSheetPage : public SheetPageI {
public:
    using Date = std::optional<foundation::DateTime>;
    // The bounds and the chosen preset, of the variant of the sheet's field.
    using OnConfirm = std::function<void(Date after, Date before, const DateFilterPreset &preset)>;

    static constexpr const char *pageId = "date_range_selection_sheet_page";
    static constexpr const char *stateKey = "date_range_selection_sheet";

    DateRangeSelectionSheetPage(const tovrik_ui::CustomColorScheme &colorScheme, std::function<void()> onClose, Date initialAfterDate,
                                Date initialBeforeDate, OnConfirm onConfirm, DateRangeSelectionSheetType sheetType,
                                DateRangeInitialPresets initialPresets = {}, std::function<void()> onBackOverride = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    Date m_initialAfter;
    Date m_initialBefore;
    OnConfirm m_onConfirm;
    DateRangeSelectionSheetType m_type;
    DateRangeInitialPresets m_initialPresets;
};

} // namespace tovrik
