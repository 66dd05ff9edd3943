#include "tovrik/presentation/dialogs/sheets/components/sheet_selection_choose_sab.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

SheetSelectionChooseSab::SheetSelectionChooseSab(const QString &sheetId, std::function<void(const SelectedIds &)> onConfirm, QWidget *parent)
    : ConsumerView(
          [sheetId, onConfirm = std::move(onConfirm)](tovrik_ui::ViewRef &ref) -> QWidget * {
              const SelectedIds selected = ref.watch(selectionSheetStateProvider(sheetId));
              const qsizetype count = selected.size();
              const LoggingServicePtr logging = ref.read(loggingServiceProvider);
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
