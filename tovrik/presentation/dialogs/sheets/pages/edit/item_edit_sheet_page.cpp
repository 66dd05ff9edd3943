/*
 * Builds the sheet page that shows one item and lets it be edited. The body builder watches the
 * item by its id, so each delivery runs it again and it picks the spinner, the not-found note or
 * the edit body from what came. The edit body takes its callbacks from an ItemActions made anew on
 * that run. After a delete, the callback given there closes the sheet with a short delay.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_edit_sheet_page.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/components/item/edit_item_sheet_body.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/items/item_actions.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>
#include <memory>
#include <utility>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The body while there is no item to edit: `content` (a spinner or a note) in the middle of a box.
QWidget *placeholder(QWidget *content, const char *name)
{
    auto *box = new QWidget;
    box->setObjectName(QLatin1String(name));
    box->setMinimumHeight(160);
    Row{centred(content)}.attachTo(box);
    return box;
}

} // namespace

ItemEditSheetPage::ItemEditSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString itemId)
    : SheetPageI(colorScheme, canBack, std::move(onClose)), m_itemId(std::move(itemId))
{
}

PagedSheetPage ItemEditSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // The body enters once, with the page; a body rebuilt after a change of the item shows at once.
    const auto entered = std::make_shared<bool>(false);
    // The builders hold copies of the id, the close callback and the header instead of `this`, so
    // they do not depend on how long the page object lives.
    return EasySliverSheetPage(
        [itemId = m_itemId, onClose = onClose(), entered](ViewRef &ref) -> QList<QWidget *> {
            const auto value = ref.watch(watchItemWithLabelsCallProvider(itemId));
            // Until the item is delivered, and when its watch fails, the spinner stays.
            if (value.hasError() || !value.hasValue())
                return {placeholder(new CLoadingIndicator(CLoadingIndicatorSize::medium), "itemLoading")};
            // The outer optional is known to be filled after the check above; the inner one is
            // empty when there is no such item.
            const std::optional<ItemWithLabels> item = *value.valueOrNull();
            if (!item)
                return {placeholder(TextSpanView::plain(localised(&Translations::itemNotFound),
                                                        [](const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }),
                                    "itemNotFound")};
            // A guarded pointer, since the delete finishes later and the view may have gone by
            // then.
            const QPointer<QWidget> view = ref.view();
            const ItemActions actions(ref.view(), itemId,
                                      {.labelSheetName = QString::fromLatin1(sheetId),
                                       .confirmTextChanges = false,
                                       .afterDelete = [view, onClose] {
                                           if (view && onClose)
                                               AnimationClock::current()->singleShot(closeAfterDeleteMs, view, onClose);
                                       }});
            // std::exchange returns the old flag and sets it: the first body gets !false = true
            // and enters, each later one gets !true = false. A spinner or note shown earlier does
            // not use up the entry.
            auto *body = new EditItemSheetBody(*item, actions.bodyActions(), true, !std::exchange(*entered, true));
            body->setObjectName(QStringLiteral("editItemSheetBody"));
            return {body};
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::itemEditButton)); }, options);
}

} // namespace tovrik
