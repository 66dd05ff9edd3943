#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_pickers.h"

#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_sheet_page.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace quick_add_pickers {

void push(QWidget *view, const std::function<void()> &onClose, const MakePage &make)
{
    PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr;
    if (!sheet)
        return;
    foundation::ProviderContainer &container = ProviderScope::of(view);
    const AppTheme *theme = AppTheme::find(view);
    const ItemValuePages::Placement placement{AppTheme::of(view), true, onClose, theme ? theme->texts() : TextTable()};
    sheet->pushPage(make(*container.read(itemValuePagesProvider), placement)->build(container));
}

void backToQuickAdd(QWidget *view)
{
    if (PagedModalSheet *sheet = view ? PagedModalSheet::of(view) : nullptr)
        sheet->removeAbove(QString::fromLatin1(QuickAddSheetPage::pageId));
}

void selectLabels(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                  const QStringList &current, std::function<void(const QStringList &)> store)
{
    if (!view)
        return;
    const QString name = ProviderScope::of(view).read(itemCreationStateProvider).itemDraft.name.value_or(QString());
    const LabelSelectionRequest request{.sheetName = sheetId,
                                        .type = type,
                                        .selected = {},
                                        .multiple = type == LabelType::tag,
                                        .contextName = name,
                                        .hasNone = true};
    const QPointer<QWidget> guard(view);
    push(view, onClose, [request, current, store, guard](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.labels(placement, request, current, [store, guard](const QStringList &chosen) {
            store(chosen);
            backToQuickAdd(guard);
        });
    });
}

void selectOneLabel(QWidget *view, const std::function<void()> &onClose, const QString &sheetId, LabelType type,
                    const std::optional<QString> &current, std::function<void(const std::optional<QString> &)> store)
{
    selectLabels(view, onClose, sheetId, type, current ? QStringList{*current} : QStringList{}, [store](const QStringList &chosen) {
        store(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.first()));
    });
}

} // namespace quick_add_pickers

} // namespace tovrik
