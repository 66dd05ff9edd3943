/*
 * Offers a switch for each optional column of the printed table. A switch shows one flag of the
 * column configuration in the print state, and a tap calls the notifier method bound to that flag.
 * No flag is kept here: the rows are built again from the configuration whenever the watched value
 * changes.
 */
#include "tovrik/presentation/printing/sections/table_column_selector.h"

#include "tovrik/application/services/printing_format_state_notifier.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Update = void (PrintingFormatStateNotifier::*)(bool);

// Binds one notifier method to a switch. The notifier is looked up from `view` at the time of the
// tap, so the view must still be alive and within a provider scope then.
std::function<void(bool)> updating(QWidget *view, Update update)
{
    return [view, update](bool on) { (ProviderScope::of(view).notifier(printingFormatStateProvider).*update)(on); };
}

} // namespace

TableColumnSelector::TableColumnSelector(QWidget *parent)
    : ConsumerView(
          [](ViewRef &ref) -> QWidget * {
              // The configuration is watched as a whole, so a change of one flag rebuilds all the
              // rows.
              const TableExportColumnConfig c =
                  ref.watch(printingFormatStateProvider.select([](const PrintingFormatState &s) { return s.tableColumnConfig; }));
              QWidget *v = ref.view();
              using N = PrintingFormatStateNotifier;
              // The ID and name columns have no switch, since TablePreviewWidget::columns adds
              // them whatever the flags say.
              return Column{PrintingSectionParts::heading(localised(&Translations::tableColumns)),
                   PrintingSectionParts::switchList({
                       {localised(&Translations::columnDescription), {}, c.showDescription, updating(v, &N::updateTableShowDescription), "columnDescription"},
                       {localised(&Translations::columnLocation), {}, c.showLocation, updating(v, &N::updateTableShowLocation), "columnLocation"},
                       {localised(&Translations::columnType), {}, c.showType, updating(v, &N::updateTableShowType), "columnType"},
                       {localised(&Translations::columnTags), {}, c.showTags, updating(v, &N::updateTableShowTags), "columnTags"},
                       {localised(&Translations::columnCount), {}, c.showCount, updating(v, &N::updateTableShowCount), "columnCount"},
                       // "Exp." in every language.
                       {QStringLiteral("Exp."), {}, c.showExpiration, updating(v, &N::updateTableShowExpiration), "columnExpiration"},
                       {localised(&Translations::columnNotes), {}, c.showNoteColumn, updating(v, &N::updateTableShowNoteColumn), "columnNotes"},
                   })}.spacing(12).widget();
          },
          parent)
{
}

} // namespace tovrik
