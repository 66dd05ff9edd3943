/*
 * Builds a confirm button from the watched selection. The label's count and the ids handed over on
 * a tap come from the same copy, so what is confirmed matches the number on the button.
 */
#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

SheetSelectionChooseSab::SheetSelectionChooseSab(const QString &sheetId, std::function<void(const SelectedIds &)> onConfirm,
                                                 WatchSelection watchSelection, QWidget *parent)
    : ConsumerView(
          [sheetId, onConfirm = std::move(onConfirm), watchSelection = std::move(watchSelection)](tovrik_ui::ViewRef &ref) -> QWidget * {
              const SelectedIds selected = watchSelection ? watchSelection(ref) : ref.watch(selectionSheetStateProvider(sheetId));
              const qsizetype count = selected.size();
              // Only read, not watched: the button has to follow the selection, while the logger
              // does not affect what it shows.
              const LoggingServicePtr logging = ref.read(loggingServiceProvider);
              // Three ids give the translated word followed by " (3)". The enabled flag is left
              // out, which counts as enabled, so the tap ignores its argument.
              return new SheetConfirmButton(
                  localised([count](const Translations &t) { return t.choose() + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'); }),
                  [sheetId, onConfirm, selected, logging](bool) {
                      logging->info(QStringLiteral("Confirmed selection for %1 with %2 items").arg(sheetId).arg(selected.size()));
                      if (onConfirm)
                          onConfirm(selected);
                  });
          },
          parent)
{
    setObjectName(QStringLiteral("sheetSelectionChooseSab"));
}

} // namespace tovrik
