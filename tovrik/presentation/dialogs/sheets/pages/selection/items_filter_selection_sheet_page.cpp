/*
 * Builds the sheet page on which an items filter is edited as a draft held by
 * itemsFilterDraftProvider. The body's builder schedules the write of the initial filter into that
 * draft, the rows and the reset button change it, and the confirm button reads it back and passes
 * it to the callback. The draft lives in the provider container and not in the page object, so the
 * builders capture copies, the container's address and the scheme's address instead of `this`.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter_selection_sheet_page.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/items_filter/filter_tiles.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/items_filter_draft_provider.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The rows top to bottom, 16 apart; the users and verification rows carry their gap inside, so
// that a hidden one leaves none.
QWidget *rows(const FilterRowContext &row)
{
    // The numbers given to at() follow the display order from 0 to 8 and are fixed: a hidden users
    // or verification row keeps its number, so those of the rows below it don't shift. A row
    // inserted in the middle means renumbering the ones after it.
    return Column{labelFilterTiles(row.at(0)),
                  userFilterTile(row.at(1)),
                  gap(Spacing::large),
                  countFilterTile(row.at(2)),
                  gap(Spacing::large),
                  dateFilterTile(row.at(3), DateRangeSelectionSheetType::expiration),
                  verificationFilterTile(row.at(4)),
                  gap(Spacing::large),
                  dateFilterTile(row.at(5), DateRangeSelectionSheetType::lastModified),
                  gap(Spacing::large),
                  dateFilterTile(row.at(6), DateRangeSelectionSheetType::created),
                  gap(Spacing::large),
                  dateFilterTile(row.at(7), DateRangeSelectionSheetType::lastPrinted),
                  gap(Spacing::large),
                  sortFilterTiles(row.at(8))}
        .widget();
}

} // namespace

// The filter context is stored as given; build() treats an absent and an empty one alike.
ItemsFilterSelectionSheetPage::ItemsFilterSelectionSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                                                             ItemsFilter initialFilter, std::function<void(const ItemsFilter &)> onConfirm,
                                                             std::optional<QList<FilterContextEntry>> filterContext,
                                                             std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_initialFilter(std::move(initialFilter)),
      m_onConfirm(std::move(onConfirm)), m_filterContext(std::move(filterContext))
{
}

PagedSheetPage ItemsFilterSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    // The filter is copied into the callback, and schedule() in the body's builder asks for the
    // write, so build() itself leaves the draft alone.
    const InitialWrite initial([logging, filter = m_initialFilter](foundation::ProviderContainer &c) {
        c.notifier(itemsFilterDraftProvider).setState(filter);
        logging->info(QStringLiteral("Opened item filter selection sheet with filter: ") + filter.toString());
    });

    // The context holds the addresses of the container and the colour scheme, so both must outlive
    // the rows made from it.
    const FilterRowContext row{QString::fromLatin1(pageId), &container, onClose(), &colorScheme()};
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    // Decides both the bar's height and, further down, whether a subtitle is built, so the two
    // agree: an empty list gives 72 and no subtitle, a list with one entry gives 96 and a
    // subtitle.
    const bool hasContext = m_filterContext && !m_filterContext->isEmpty();
    // The subtitle needs a taller bar.
    options.navBarHeight = hasContext ? 96 : 72;
    options.stickyActionBarBuilder = [logging, onConfirm = m_onConfirm](ViewRef &ref) -> QWidget * {
        foundation::ProviderContainer *c = &ref.container();
        auto *apply = new SheetConfirmButton(localised(&Translations::applyFilter), [c, logging, onConfirm](bool) {
            // Read when the button is pressed and not when it is built, so the edits made in
            // between are included.
            const ItemsFilter filter = c->read(itemsFilterDraftProvider);
            logging->info(QStringLiteral("Confirming item filters: ") + filter.toString());
            // An empty std::function would throw when called.
            if (onConfirm)
                onConfirm(filter);
        });
        apply->setObjectName(QStringLiteral("applyFilter"));
        return apply;
    };
    return EasySliverSheetPage([row, initial](ViewRef &ref) -> QList<QWidget *> {
                                   initial.schedule(ref);
                                   return {rows(row)};
                               },
                               [header = header(), logging, context = hasContext ? m_filterContext : std::nullopt](ViewRef &ref) -> QWidget * {
                                   QList<QWidget *> extra;
                                   // Reset shows only while the draft differs from the default filter.
                                   if (!ref.watch(itemsFilterDraftProvider.select([](const ItemsFilter &f) { return f == ItemsFilter{}; }))) {
                                       // The click handler runs after this builder has returned,
                                       // so it keeps the container's address and not `ref`, which
                                       // is a parameter of the builder.
                                       foundation::ProviderContainer *c = &ref.container();
                                       auto *reset = new CTextButton(localised(&Translations::reset), [c, logging] {
                                           logging->info(QStringLiteral("Resetting item filters to defaults"));
                                           // The draft alone changes here: onConfirm isn't called,
                                           // so the caller keeps its filter until the reset draft
                                           // is applied.
                                           c->notifier(itemsFilterDraftProvider).reset();
                                       });
                                       reset->setObjectName(QStringLiteral("resetFilter"));
                                       extra.append(reset);
                                   }
                                   // `context` was already emptied when there was nothing to name,
                                   // so testing the optional is enough and the list needn't be
                                   // checked again.
                                   QWidget *subtitle = context ? buildFilterContextSubtitle(localised(&Translations::filterContextAllItems), context)
                                                               : nullptr;
                                   return header.build(localised(&Translations::itemsFiltration), extra, subtitle);
                               },
                               options);
}

} // namespace tovrik
