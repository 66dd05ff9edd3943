/*
 * Lays out the two date tiles above a Save button. The widget keeps no state of its own: it shows
 * the dates it was built with and reports taps through Actions, so a changed date needs a new
 * widget.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/custom_date_inputs.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_input_tile.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;

CustomDateInputs::CustomDateInputs(const Date &from, const Date &to, Actions actions, QWidget *parent) : QWidget(parent)
{
    const UiText placeholder = localised(&Translations::noFilter);
    auto *fromTile = new DateInputTile(localised(&Translations::dateFrom), screen_icons::calendarPlus, from, placeholder, actions.onClearFrom,
                                       actions.onTapFrom);
    fromTile->setObjectName(QStringLiteral("fromDate"));
    auto *toTile =
        new DateInputTile(localised(&Translations::dateTo), screen_icons::calendarMinus, to, placeholder, actions.onClearTo, actions.onTapTo);
    toTile->setObjectName(QStringLiteral("toDate"));
    // Uses copies of the dates given at construction. From 12 May to 3 May is handed on as 3 May
    // to 12 May; with one date missing there is nothing to compare, and both go on unchanged.
    auto *save = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::save), [from, to, onSave = actions.onSave] {
        Date after = from, before = to;
        if (after && before && *before < *after)
            std::swap(after, before);
        if (onSave)
            onSave(after, before);
    });
    save->setObjectName(QStringLiteral("saveRange"));
    save->setFullWidth(true);
    Column{fromTile, toTile, gap(Spacing::small), save}.spacing(Spacing::small).margins(0, Spacing::small, 0, 0).attachTo(this);
}

} // namespace tovrik
