#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include <QString>

#include <functional>

namespace tovrik {

// A sheet page that creates or edits something and reports the saved element's id to `onSaved`.
class CreationSheetPageI : public SheetPageI {
public:
    CreationSheetPageI(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                       std::function<void(const QString &id)> onSaved, std::function<void()> onBackOverride = {})
        : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onSaved(std::move(onSaved))
    {
    }

    const std::function<void(const QString &id)> &onSaved() const { return m_onSaved; }

private:
    std::function<void(const QString &id)> m_onSaved;
};

} // namespace tovrik
