#pragma once

#include "foundation/providers/family.h"

#include <QString>

#include <optional>

namespace tovrik {

// The name of the role picked in a role sheet; none until the page sets it.
class SelectionRoleSheetState : public foundation::Notifier<std::optional<QString>> {
public:
    std::optional<QString> build(foundation::Ref &) override { return std::nullopt; }
};

// Keyed by the page's id ("role_selection_sheet"); kept for the whole run.
extern const foundation::NotifierFamilyProvider<SelectionRoleSheetState, QString> selectionRoleSheetStateProvider;

// The language code picked in a language sheet; none (or "system") follows the system language.
class SelectionLanguageSheetState : public foundation::Notifier<std::optional<QString>> {
public:
    std::optional<QString> build(foundation::Ref &) override { return std::nullopt; }
};

// Keyed by the page's id ("language_selection_sheet"); kept for the whole run.
extern const foundation::NotifierFamilyProvider<SelectionLanguageSheetState, QString> selectionLanguageSheetStateProvider;

} // namespace tovrik
