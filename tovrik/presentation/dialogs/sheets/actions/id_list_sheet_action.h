#pragma once

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QStringList>

#include <functional>

namespace tovrik {

// Opens the list of item codes (those scanned that match no item) under `title`; each code card
// copies its code and then runs `onCopied`. Only "Close" (or the close button) closes it.
class IdListSheetAction : public SheetAction {
public:
    IdListSheetAction(QWidget *context, tovrik_ui::UiText title, QStringList codes, std::function<void()> onCopied)
        : SheetAction(context), m_title(std::move(title)), m_codes(std::move(codes)), m_onCopied(std::move(onCopied))
    {
    }

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override;

private:
    tovrik_ui::UiText m_title;
    QStringList m_codes;
    std::function<void()> m_onCopied;
};

} // namespace tovrik
