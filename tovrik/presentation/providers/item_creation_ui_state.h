#pragma once

#include "tovrik/presentation/providers/taken_restored_code.h"
#include "tovrik_ui/theme/c_accent_color.h"

#include "foundation/providers/provider.h"

#include <QString>

#include <optional>

namespace tovrik {

struct ItemCreationState;
struct ItemCreationValidationState;
class Translations;

// The flags and texts the create-items form shows for its current state, in the active language.
struct ItemCreationUIStateData {
    // The draft's name as typed.
    std::optional<QString> name{};
    // The name is present and has at least one character (blanks count).
    bool nameIsNotEmpty = false;
    // primary for one item; green for pieces sharing a code, orange for a code per piece.
    tovrik_ui::CAccentColor accentColor = tovrik_ui::CAccentColor::primary;
    bool isMultiple = false;
    bool isOne = true;
    bool isShared = false;
    bool isIndependent = false;
    bool isOneOrShared = true;
    // The piece count field is shown: for several pieces, and for one item whose count is not 1
    // (a count carried over from several pieces or a restored item), which would otherwise be
    // created unseen.
    bool showCount = false;
    // "One Piece", "Shared Code" or "Unique Code" (each word capitalised).
    QString extraLabelPart{};
    QString createText{};
    // Set when an entered code is already used by an item of the register.
    std::optional<QString> duplicatesError{};
    // Set when an entered code occurs twice in the form.
    std::optional<QString> uniquenessError{};
    // Set while the form holds a restored item whose own code another item carries now.
    std::optional<QString> takenRestoredCodeNote{};
    bool isValid = false;
    bool isLoading = false;

    friend bool operator==(const ItemCreationUIStateData &, const ItemCreationUIStateData &) = default;
    QString toString() const;
};

// Fills the view data from a form, its validation, a text table and the last restore's taken code.
ItemCreationUIStateData itemCreationUIState(const ItemCreationState &state, const ItemCreationValidationState &validation,
                                            const Translations &texts, const std::optional<TakenRestoredCode> &takenRestoredCode = std::nullopt);

extern const foundation::Provider<ItemCreationUIStateData> itemCreationUIStateProvider;

} // namespace tovrik
