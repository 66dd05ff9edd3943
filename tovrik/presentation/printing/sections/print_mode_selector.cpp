/*
 * Shows the two print modes as cards under a heading and writes the tapped one back to the
 * printing state. The cards hold no selection of their own: the builder watches the stored mode
 * and makes both cards from it, so the highlight follows the state.
 */
#include "tovrik/presentation/printing/sections/print_mode_selector.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/cards/c_selectable_card.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Builds the card of one mode. The tap looks up the provider scope through `view`, so `view` has
// to be alive when the tap comes. Texts, accent and object name hang on the one `labels` flag: a
// mode other than labels gets the table's.
CSelectableCard *modeCard(QWidget *view, PrintMode mode, PrintMode current)
{
    const bool labels = mode == PrintMode::labels;
    const UiText subtitle = labels ? localised(&Translations::printModeLabelsDescription) : localised(&Translations::printModeTableDescription);
    auto *card = new CSelectableCard({.accentColor = labels ? CAccentColor::primary : CAccentColor::orange,
                                      .title = labels ? localised(&Translations::printModeLabels) : localised(&Translations::printModeTable),
                                      .subtitle = [subtitle](const CustomColorScheme &s) { return s.textStyles.regular14SecondaryTextSpan(subtitle); },
                                      .isSelected = mode == current,
                                      .onTap = [view, mode] { ProviderScope::of(view).notifier(printingFormatStateProvider).updatePrintMode(mode); }});
    card->setObjectName(labels ? QStringLiteral("printModeLabels") : QStringLiteral("printModeTable"));
    // Lets the card grow to the row's height, so both cards can end level when one subtitle takes
    // more lines.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return card;
}

} // namespace

PrintModeSelector::PrintModeSelector(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              const PrintMode mode = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.printMode; }));
              QWidget *cards = Row{grow(modeCard(ref.view(), PrintMode::labels, mode)), grow(modeCard(ref.view(), PrintMode::table, mode))}.spacing(12).widget();
              return Column{PrintingSectionParts::heading(localised(&Translations::printMode)), cards}.spacing(12).widget();
          },
          parent)
{
}

} // namespace tovrik
