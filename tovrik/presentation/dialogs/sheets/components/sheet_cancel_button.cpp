/*
 * Adapts a callback without arguments to the flag-taking tap of SheetSabButton: the flag is
 * dropped, and with an empty onCancel a tap does nothing.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"

namespace tovrik {

SheetCancelButton::SheetCancelButton(const tovrik_ui::UiText &text, std::function<void()> onCancel, const QMargins &padding,
                                     QWidget *parent)
    : SheetSabButton(
          text, [onCancel = std::move(onCancel)](bool) { if (onCancel) onCancel(); },
          [](bool) { return tovrik_ui::CButtonType::secondary; }, true, padding, parent)
{
    setObjectName(QStringLiteral("sheetCancel"));
}

} // namespace tovrik
