/*
 * Builds the page that picks a single date with a calendar and a confirm button. The date is held
 * in a provider state: calendar taps and month changes write it, the button's label watches it,
 * and confirming reads it. Changes also flow back from the state to the calendar, so a flag keeps
 * the two from answering each other. The header can add a menu entry that confirms an empty date.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_selection_sheet_page.h"

#include "foundation/date_skeleton_format.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_more_button.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_subtitles.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/selection_date_sheet_state.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/inputs/c_select_date.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/k.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <memory>

namespace tovrik {

using namespace tovrik_ui;

namespace {


const auto dateProvider = [] { return selectionDateSheetStateProvider(QString::fromLatin1(DateSelectionSheetPage::pageId)); };

// Drops the time of day, which the calendar has no use for.
QDate dateOf(const foundation::DateTime &value)
{
    const foundation::DateTimeParts parts = value.parts();
    return {int(parts.year), int(parts.month), int(parts.day)};
}

// The way back from a calendar day: only year, month and day are given, so the time of the earlier
// value is not kept.
foundation::DateTime startOf(QDate date) { return foundation::DateTime::fromLocalParts(date.year(), date.month(), date.day()); }

// The page's title as the active language writes it, for its length.
qsizetype titleLength(foundation::ProviderContainer &container, const UiText &title)
{
    // A fixed title needs no language, so it is measured before anything that could throw.
    if (title.isFixed())
        return title.fixedText().size();
    try {
        const AppLocale locale = container.read(currentLocaleProvider);
        return title.resolve(TextTable::of(locale.buildSync(), locale.languageCode())).size();
    } catch (...) {
        // Without a language (a page built outside the application) the title counts as short.
        return 0;
    }
}

} // namespace

// The two context texts are inherited members, which a derived class can't name in its initialiser
// list, so they are assigned in the body.
DateSelectionSheetPage::DateSelectionSheetPage(bool canBack, std::optional<foundation::DateTime> initialDate, std::function<void()> onClose,
                                               std::function<void(std::optional<foundation::DateTime>)> onConfirm,
                                               const CustomColorScheme &colorScheme, UiText title, Options options)
    : SheetPageI(colorScheme, canBack, std::move(onClose)),
      m_initialDate(initialDate),
      m_onConfirm(std::move(onConfirm)),
      m_title(std::move(title)),
      m_showClearOption(options.showClearOption)
{
    contextItemName = std::move(options.contextItemName);
    subtitlePrefix = std::move(options.subtitlePrefix);
}

// Length and context each add height. A title of 20 characters still counts as short: without
// context it gives no height, with context 112. At 21 characters it gives 112 without context and
// the kit's larger height with it.
std::optional<int> DateSelectionSheetPage::navBarHeightFor(qsizetype titleLength, bool hasContext)
{
    if (titleLength > longTitleLength)
        return hasContext ? K::navBarHeight2XLarge : contextNavBarHeight;
    if (hasContext)
        return contextNavBarHeight;
    return std::nullopt;
}

PagedSheetPage DateSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    // Copies just the mixin part of the page, so the header builder can make the subtitle without
    // holding `this`.
    const SheetContextMixin context = *this;
    const std::shared_ptr<foundation::Clock> clock = container.read(clockProvider);
    // Kept with its time of day. Confirming without touching the calendar therefore returns this
    // exact value, while a tapped day returns one made by `startOf`.
    const foundation::DateTime starting = m_initialDate.value_or(clock->now());
    const LoggingServicePtr logging = container.read(loggingServiceProvider);
    const InitialWrite initial([starting, logging](foundation::ProviderContainer &c) {
        c.notifier(dateProvider()).setState(starting);
        logging->info(QStringLiteral("Opened date selection sheet (initial: %1)").arg(starting.toIsoString()));
    });

    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeightFor(titleLength(container, m_title), hasContext());
    options.bottomPadding = bottomPadding;
    // Watching the date rebuilds the button, so its label follows each pick.
    options.stickyActionBarBuilder = [onConfirm = m_onConfirm, logging](ViewRef &ref) -> QWidget * {
        const foundation::DateTime date = ref.watch(dateProvider());
        return new SheetConfirmButton(
            [date](const CustomColorScheme &s) {
                // The date is formatted when the text is read, with the language of the table
                // passed in, so it matches the word in front of it.
                const UiText shown(UiText::Read([date](const TextTable &t) { return foundation::formatDateSkeleton(date, QStringLiteral("yMMMd"), t.languageCode()); }));
                return TextSpan{QString(),
                                std::nullopt,
                                {{localised([](const Translations &t) { return t.choose() + QStringLiteral(": "); }), s.textStyles.bold16OnPrimary(), {}},
                                 {shown, s.textStyles.regular16OnPrimary(), {}}}};
            },
            [onConfirm, logging, view = ref.view()](bool) {
                // Read on the press and not taken from the label's copy, so the state has the last
                // word on what is confirmed.
                const foundation::DateTime chosen = ProviderScope::of(view).read(dateProvider());
                logging->info(QStringLiteral("Confirmed date selection: %1").arg(chosen.toIsoString()));
                if (onConfirm)
                    onConfirm(chosen);
            });
    };

    // Tests the initial date and not `starting`, which always has a value: with no date set
    // before, there is nothing to clear.
    const bool offersClear = m_showClearOption && m_initialDate.has_value();
    return EasySliverSheetPage(
        [initial, starting, logging, today = dateOf(clock->now())](ViewRef &ref) {
            initial.schedule(ref);
            QWidget *view = ref.view();
            // A date set by the page (not by the user) moves the calendar without being reported back.
            auto applying = std::make_shared<bool>(false);
            // The date is read, not watched. A change then reaches this same calendar through the
            // listener below, and the body need not be built again, which would replace the
            // calendar under the user's finger.
            auto *calendar = new CSelectDate(
                dateOf(ref.read(dateProvider())),
                [view, logging, applying](QDate date) {
                    if (*applying)
                        return;
                    const foundation::DateTime picked = startOf(date);
                    logging->debug(QStringLiteral("User tapped date %1").arg(picked.toIsoString()));
                    ProviderScope::of(view).notifier(dateProvider()).setState(picked);
                },
                [view, logging, applying](QDate firstOfMonth) {
                    // Moving to another month also changes the selection, to that month's first
                    // day. Paging on from the 17th stores the 1st of the next month, and the
                    // button then confirms that day.
                    if (*applying)
                        return;
                    const foundation::DateTime shown = startOf(firstOfMonth);
                    logging->debug(QStringLiteral("Displayed month changed to %1").arg(shown.toIsoString()));
                    ProviderScope::of(view).notifier(dateProvider()).setState(shown);
                });
            calendar->setObjectName(QStringLiteral("dateCalendar"));
            calendar->setToday(today);
            // After a tap the new state arrives here and is set on the calendar again. The flag is
            // up during that call, so callbacks fired within it return early and the round trip
            // ends; it must be lowered afterwards, or later taps would be ignored.
            ref.listen(dateProvider(), [calendar, applying](const foundation::DateTime &date) {
                *applying = true;
                calendar->setSelectedDate(dateOf(date));
                *applying = false;
            });
            return QList<QWidget *>{calendar};
        },
        [header = header(), title = m_title, context, offersClear, onConfirm = m_onConfirm, logging](ViewRef &) {
            QList<QWidget *> extra;
            if (offersClear) {
                auto *menu = new CContextMenu({{localised(&Translations::clear),
                                                [onConfirm, logging] {
                                                    // Clearing takes the same callback as confirming, so
                                                    // the receiver must accept an empty date. The stored
                                                    // date isn't touched.
                                                    logging->info(QStringLiteral("Clearing date selection"));
                                                    if (onConfirm)
                                                        onConfirm(std::nullopt);
                                                },
                                                CIcons::close}},
                                              new SheetMoreButton);
                menu->setObjectName(QStringLiteral("dateMoreMenu"));
                extra.append(menu);
            }
            return header.build(title, extra, buildPageSubtitle(context));
        },
        options);
}

} // namespace tovrik
