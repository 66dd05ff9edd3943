#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_context_mixin.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik_ui/theme/text_span.h"

#include <functional>

namespace tovrik {

// A styled text above the count picker, made from the current count.
using NumberHintText = std::function<tovrik_ui::TextSpan(int count, const tovrik_ui::CustomColorScheme &scheme)>;

// The named arguments of a NumberSelectionSheetPage.
struct NumberSelectionSheetPageOptions {
    std::optional<QString> contextItemName{};
    NumberHintText hintText{};
    int minCount = 0;
    bool showDelta = false;
    std::optional<QString> subtitlePrefix{};
};

// The page that picks a count: an optional hint above the kit's count picker (from `minCount` to
// 9999), with `showDelta` a line saying how far the count moved from where it started, and
// "Count: n" confirming it. The count lives in selectionCountSheetStateProvider("number_selection_sheet"),
// set to the initial count right after the page is built.
class NumberSelectionSheetPage : public SheetPageI, public SheetContextMixin {
public:
    static constexpr const char *pageId = "number_selection_sheet";
    static constexpr int maxCount = 9999;
    // The navigation bar's height while the page names what it acts on.
    static constexpr int contextNavBarHeight = 112;

    using HintText = NumberHintText;

    using Options = NumberSelectionSheetPageOptions;

    NumberSelectionSheetPage(bool canBack, int initialCount, std::function<void()> onClose, std::function<void(int count)> onConfirm,
                             const tovrik_ui::CustomColorScheme &colorScheme, tovrik_ui::UiText title, Options options = {});

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &container) const override;

private:
    int m_initialCount;
    std::function<void(int)> m_onConfirm;
    tovrik_ui::UiText m_title;
    HintText m_hintText;
    int m_minCount;
    bool m_showDelta;
};

} // namespace tovrik
