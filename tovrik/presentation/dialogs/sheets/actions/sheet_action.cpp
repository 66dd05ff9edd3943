#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include "foundation/checks.h"

#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_decorators.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <stdexcept>

namespace tovrik {

SheetAction::SheetAction(QWidget *context) : m_context(context) {}

SheetAction::~SheetAction() = default;

QFuture<void> SheetAction::show() const
{
    ORDOVA_ASSERT(m_context, "SheetAction::show: the view that opens the sheet has gone");
    if (!m_context)
        return QtFuture::makeReadyFuture();
    foundation::ProviderContainer &container = tovrik_ui::ProviderScope::of(m_context);
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    if (const std::optional<QString> line = openingLine())
        logging->info(*line);

    tovrik_ui::PagedModalSheetOptions options;
    options.modalTypeBuilder = container.read(adaptiveModalTypeProvider);
    options.enableDrag = false;
    if (hidesDragHandle())
        options.showDragHandle = false;
    options.barrierDismissible = true;
    options.pageContentDecorator = SheetDecorators::withKeyboardDismiss(container, innerDecorator());

    const tovrik_ui::CustomColorScheme &colorScheme = tovrik_ui::AppTheme::of(m_context);
    tovrik_ui::PagedModalSheet *sheet = tovrik_ui::PagedModalSheet::show(
        m_context,
        [this, &colorScheme, &container](QWidget *sheetContext) {
            // Bound to this sheet: a second close, or a close after the sheet has gone, does nothing.
            QPointer<tovrik_ui::PagedModalSheet> self = tovrik_ui::PagedModalSheet::of(sheetContext);
            auto close = [self] {
                if (self)
                    self->dismiss();
            };
            return QList<tovrik_ui::PagedSheetPage>{firstPage({sheetContext, colorScheme, close, container})};
        },
        std::move(options));

    return sheet->closed().then(QtFuture::Launch::Sync, [logging, closing = closingLine()] {
        if (closing)
            logging->info(*closing);
    });
}

} // namespace tovrik
