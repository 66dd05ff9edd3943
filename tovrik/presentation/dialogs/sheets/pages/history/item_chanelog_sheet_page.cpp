/*
 * Shows the changes of one item as a row of filter choices above a paged list of cards. The filter
 * and the extent of the list live in providers: a tap or a request for more writes there, and the
 * watches rebuild the content. Each build makes one query from the item and the filter, reads its
 * pages, and ends in an error, a spinner, an empty message or the cards. The list object outlives
 * the single build and is told of the query before it is asked for anything.
 */
#include "tovrik/presentation/dialogs/sheets/pages/history/item_chanelog_sheet_page.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/components/history/paged_history_list.h"
#include "tovrik/presentation/extensions/failure_text.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"


namespace tovrik {

using namespace tovrik_ui;

namespace {

// Serves both the failure and the empty list; the object name tells the two apart.
QWidget *itemHistoryMessage(const UiText &text, const QString &name)
{
    auto *label = TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); }, true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setObjectName(name);
    return label;
}

} // namespace

ItemChanelogSheetPage::ItemChanelogSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, QString itemId,
                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_itemId(std::move(itemId))
{
}

PagedSheetPage ItemChanelogSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.spacing = 16;
    // The list object sits in the capture and is not made inside the builder, because it must
    // remember between builds what it last showed.
    EasySliverSheetPage page(
        // The first list's cards fade up, staggered; a filter change shows its cards at once.
        [itemId = m_itemId, list = PagedHistoryList(PagedHistoryList::NewFilters::showAtOnce)](ViewRef &ref) {
            const ChangelogFilterType filter = ref.watch(changelogFilterProvider);
            QList<UiText> names;
            // Names are gathered in enum order, the same order the tap handler uses to turn an
            // index back into a filter.
            for (const ChangelogFilterType type : foundation::enumValues<ChangelogFilterType>())
                names.append(changelogFilterTypeName(type));
            foundation::ProviderContainer *container = &ref.container();
            // The filter's number is used as the selected index, and a tapped index is looked up
            // in the enum's values. The two agree only while the enum counts up from zero without
            // gaps.
            auto *choices = new CMultiToggleButton(
                names, int(filter),
                [container](int index) { container->notifier(changelogFilterProvider).set(foundation::enumValues<ChangelogFilterType>().at(index)); },
                CMultiToggleButtonOptions{.scrollable = true});
            choices->setObjectName(QStringLiteral("changelogFilter"));
            // The choices come first whatever the outcome, so the user can change the filter after
            // an error or an empty result.
            QList<QWidget *> parts{choices};

            // The newest pages read so far, narrowed to the choice in SQL.
            const ItemChangelogQuery filters{.itemId = itemId, .filter = filter};
            // Must get the same query the pages are read for, and comes before `shown` and
            // `cards`, which depend on it.
            list.beginBuild(ref.view(), filters);
            // Each page is watched through its own provider, so a change in any page read so far
            // rebuilds the list. The reader borrows `ref` and is good for this build only.
            const PagedHistoryList::Pages pages = PagedHistoryList::read(
                ref.watch(itemHistoryWindowProvider).pagesOf(filters), ItemHistoryWindow::pageSize,
                [&ref](const ItemChangelogQuery &page) { return ref.watch(watchItemChangelogPageProvider(page)); });
            const foundation::AsyncValue<QList<ChangelogWithRelatedData>> &history = pages.history;
            // While a longer list is read, the shorter one stays.
            const std::optional<QList<ChangelogWithRelatedData>> shown = list.shown(history);
            // Tested first, so a failure takes the place of a list that was already on show.
            if (history.hasError()) {
                parts.append(itemHistoryMessage(failureText(history.failure()), QStringLiteral("historyError")));
            } else if (!shown) {
                // Reached only when there is neither a result nor an earlier list to keep.
                parts.append(new ProgressSpinner(24));
            } else if (shown->isEmpty()) {
                parts.append(itemHistoryMessage(localised(&Translations::changelogNoChanges), QStringLiteral("noChanges")));
            } else {
                // The handler keeps the query it was made with, so a request for more extends that
                // list even if the filter has changed since. `last` marks the entry to continue
                // from.
                parts.append(list.cards(*shown, pages.mayHaveMore, [container, filters](const ChangelogKey &last) {
                    container->notifier(itemHistoryWindowProvider).showMore(filters, last);
                }));
            }
            return parts;
        },
        [header = header()](ViewRef &) { return header.build(localised(&Translations::changelogTitle)); }, options);
    // The cards are card-coloured: on the dark sheet's own colour they would not show.
    page.schemeBackground = true;
    return page;
}

} // namespace tovrik
