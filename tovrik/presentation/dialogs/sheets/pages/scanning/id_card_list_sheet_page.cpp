/*
 * Builds a page of code cards that are created lazily as they come near the view. The constructor
 * takes the codes and callbacks by value, and build copies them again into the content and header
 * builders, which may run after the page object has gone. Neither builder watches a provider, so
 * the page shows the list as it was handed over.
 */
#include "tovrik/presentation/dialogs/sheets/pages/scanning/id_card_list_sheet_page.h"

#include "tovrik/presentation/components/item/id_card.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_cancel_button.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr int cardGap = 8;
// The height of a code card (one line of code beside a big icon), for the cards not built yet.
constexpr int estimatedCardHeight = 72;

} // namespace

// An empty onRemove is allowed and makes a page whose cards offer no removal.
IdCardListSheetPage::IdCardListSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose, UiText title,
                                         QStringList codes, std::function<void()> onCopied, std::function<void(const QString &)> onRemove,
                                         std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, canBack, std::move(onClose), std::move(onBackOverride)), m_title(std::move(title)), m_codes(std::move(codes)),
      m_onCopied(std::move(onCopied)), m_onRemove(std::move(onRemove))
{
}

PagedSheetPage IdCardListSheetPage::build(foundation::ProviderContainer &) const
{
    SliverModalSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.navBarHeight = navBarHeight;
    // The last card clears the action bar.
    options.extraBottomSpacing = 96;
    options.stickyActionBarBuilder = [close = onClose()](ViewRef &) -> QWidget * {
        auto *cancel = new SheetCancelButton(localised(&Translations::close), close);
        cancel->setObjectName(QStringLiteral("closeIdList"));
        return cancel;
    };
    // The sheet's own background, which follows the theme.
    return SliverModalSheetPage(
        std::nullopt,
        [codes = m_codes, onCopied = m_onCopied, onRemove = m_onRemove](ViewRef &) {
            // Called by the column for single cards after the content builder has returned, hence
            // its own copies. The index has to be below the number of codes given to the column.
            auto build = [codes, onCopied, onRemove](int index) -> QWidget * {
                const QString code = codes[index];
                IdCard::Options card{.code = code, .surface = CSurfaceType::elevated, .onCopied = onCopied};
                // The wrapper is set only around a real callback. Wrapping an empty one would make
                // the card see an action, and calling it would throw std::bad_function_call.
                if (onRemove)
                    card.onRemove = [onRemove, code] { onRemove(code); };
                return new IdCard(std::move(card));
            };
            // The estimate ignores its arguments, so each card not built yet counts as 72: a
            // hundred of them take 7200 before the gaps.
            auto *list = new LazyColumn(int(codes.size()), build, [](int, int) { return estimatedCardHeight; }, cardGap);
            list->setObjectName(QStringLiteral("idCardList"));
            return QList<QWidget *>{new SegmentGroup({list}, QMargins(16, 8, 16, 0))};
        },
        [header = header(), title = m_title, count = m_codes.size()](ViewRef &) {
            // The number is taken when the page is built and counts repeated codes separately.
            auto *chip = new CChip(CChipType::big, UiText(QString::number(count)));
            chip->setObjectName(QStringLiteral("idCount"));
            return header.build(title, {chip});
        },
        options);
}

} // namespace tovrik
