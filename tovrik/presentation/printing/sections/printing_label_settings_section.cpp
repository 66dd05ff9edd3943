/*
 * Offers the switches for the label's fields and the choice of its size. Neither control is the
 * owner of its value: the builders read the printing state, and a change goes through `settingsOf`
 * to the notifier, whose new state reaches the builders by their watches. The switches watch the
 * whole state, the size choice only the size.
 */
#include "tovrik/presentation/printing/sections/printing_label_settings_section.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/domain/printing/label_size_spec.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Finds the notifier at the moment of the change, so the callbacks need to keep only the view,
// which must still exist then.
PrintingFormatStateNotifier &settingsOf(QWidget *view) { return ProviderScope::of(view).notifier(printingFormatStateProvider); }

// The order ties toggle positions to sizes: position 1 is shown as medium and also stored as
// medium. A size added here also needs the loop bound of 3 below raised.
constexpr LabelSize sizes[] = {LabelSize::small, LabelSize::medium, LabelSize::square};

} // namespace

PrintingLabelSettingsSection::PrintingLabelSettingsSection(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              const PrintingFormatState s = ref.watch(printingFormatStateProvider);
              QWidget *view = ref.view();
              return PrintingSectionParts::switchList({
                  {localised(&Translations::showName), {}, s.showName, [view](bool on) { settingsOf(view).updateShowName(on); }, "showName"},
                  {localised(&Translations::showDescription), localised(&Translations::ifDescriptionWasSpecified), s.showDescription,
                   [view](bool on) { settingsOf(view).updateShowDescription(on); }, "showDescription"},
                  {localised(&Translations::showItemId), {}, s.showItemId, [view](bool on) { settingsOf(view).updateShowItemId(on); }, "showItemId"},
                  {localised(&Translations::showExpiration), {}, s.showExpiration,
                   [view](bool on) { settingsOf(view).updateShowExpiration(on); }, "showExpiration"},
              });
          },
          parent)
{
}

PrintingLabelSizeSelector::PrintingLabelSizeSelector(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              const LabelSize size = ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.labelSize; }));
              QList<UiText> options;
              // Stays at 0, the small size, if the stored size is not in `sizes`; with square
              // stored the loop leaves 2.
              int selected = 0;
              for (int i = 0; i < 3; ++i) {
                  options.append(labelSizeDisplayName(sizes[i]));
                  if (sizes[i] == size)
                      selected = i;
              }
              auto *selector = new CLabelWithMultiToggleButton(localised(&Translations::labelSize), options, selected,
                                                               [view = ref.view()](int i) { settingsOf(view).updateLabelSize(sizes[i]); });
              selector->setObjectName(QStringLiteral("labelSizeSelector"));
              return selector;
          },
          parent)
{
}

} // namespace tovrik
