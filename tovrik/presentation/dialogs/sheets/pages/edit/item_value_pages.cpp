/*
 * Builds the sheet pages on which a label choice, an expiration date, a count or a text is
 * entered, each from a plain request and a Placement. The Placement supplies the colours, back
 * button, close callback and texts, and the page-building methods differ mainly in how they map a
 * request onto the options of the page they create. Confirmed values pass through a small lambda
 * that turns the page's own callback signature into the caller's. None of these methods runs the
 * Placement's `leave`, so a caller that wants the page gone after confirming has to do so in its
 * `onConfirm`.
 */
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"

#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/labels_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/number_selection_sheet_page.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/text_creation_sheet_page.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// An empty name becomes an absent one, so the pages are told there is no context item instead of
// being given a blank one.
std::optional<QString> nameOrNone(const QString &name)
{
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

// The context line's prefix in the page's language; none without a name to follow it.
std::optional<QString> prefixFor(const ItemValuePages::Placement &placement, const UiText &prefix, const QString &name)
{
    // Both parts are needed: a prefix with the name "" gives none, and so does the name "Drill"
    // with an unset prefix.
    if (name.isEmpty() || prefix.isUnset())
        return std::nullopt;
    // Resolved here into a plain string, so the placement's texts must already be those of the
    // tree the page goes into.
    return prefix.resolve(placement.texts);
}

// The value and label pages of the selection sheets.
class SheetItemValuePages final : public ItemValuePages {
public:
    PagePtr labels(const Placement &placement, const LabelSelectionRequest &request, const QStringList &initialIds,
                   std::function<void(const QStringList &)> onConfirm, const std::optional<QStringList> &contextNames) const override
    {
        LabelSelectionConfig config;
        config.sheetId = request.sheetName;
        config.labelType = request.type;
        // The config keeps only the address of the scheme, which the Placement itself holds by
        // reference, so the scheme must outlive both.
        config.colorScheme = &placement.colorScheme;
        config.onConfirm = [onConfirm](const SelectedIds &ids) { onConfirm(ids.values()); };
        config.onClose = placement.onClose;
        config.multiSelect = request.multiple;
        config.showCreateNew = true;
        config.initialIds = initialIds;
        // Presence decides, not content: an empty list of names still counts as several items, so
        // the request's single name is ignored and the wording of adding a label stays off even if
        // `hasNone` is set.
        if (contextNames)
            config.contextItemNames = *contextNames;
        else
            config.contextItemName = nameOrNone(request.contextName);
        // No label of the kind yet: the wording of adding one.
        config.isCreation = !contextNames && request.hasNone;
        return std::make_unique<LabelsSelectionSheetPage>(config, placement.canBack);
    }

    PagePtr expirationDate(const Placement &placement, const std::optional<foundation::DateTime> &initial, const QString &contextName,
                           bool showClearOption, std::function<void(const std::optional<foundation::DateTime> &)> onConfirm) const override
    {
        // An item that already has a date gets the "change" wording, one without gets the "add"
        // wording. The prefix is dropped again by prefixFor when the item has no name.
        const UiText prefix = initial ? localised(&Translations::changeExpirationFor) : localised(&Translations::addExpirationFor);
        return std::make_unique<DateSelectionSheetPage>(
            placement.canBack, initial, placement.onClose, [onConfirm](std::optional<foundation::DateTime> date) { onConfirm(date); },
            placement.colorScheme, localised(&Translations::expirationDate),
            DateSelectionSheetPage::Options{.contextItemName = nameOrNone(contextName),
                                            .showClearOption = showClearOption,
                                            .subtitlePrefix = prefixFor(placement, prefix, contextName)});
    }

    PagePtr count(const Placement &placement, const CountRequest &request, const QString &contextName, const UiText &subtitlePrefix,
                  std::function<void(qint64)> onConfirm) const override
    {
        // This page counts in int while the callback takes qint64, so the current and minimum
        // counts are narrowed on the way in and the confirmed count is widened on the way out.
        // Both request values therefore have to fit an int.
        return std::make_unique<NumberSelectionSheetPage>(
            placement.canBack, static_cast<int>(request.current), placement.onClose, [onConfirm](int count) { onConfirm(count); },
            placement.colorScheme, request.title,
            NumberSelectionSheetPage::Options{.contextItemName = nameOrNone(contextName),
                                              .hintText = {},
                                              .minCount = static_cast<int>(request.minimum),
                                              .showDelta = request.showDelta,
                                              .subtitlePrefix = prefixFor(placement, subtitlePrefix, contextName)});
    }

    PagePtr text(const Placement &placement, const TextEditRequest &request, std::function<void(const QString &)> onConfirm) const override
    {
        // The page's callback also delivers an optional second string, which has no place in
        // `onConfirm` and is dropped.
        return std::make_unique<TextCreationSheetPage>(
            placement.canBack, request, placement.onClose, [onConfirm](const QString &newText, const std::optional<QString> &) { onConfirm(newText); },
            placement.colorScheme);
    }
};

} // namespace

ItemValuePages::Placement ItemValuePages::placementFor(const SheetOpening &opening)
{
    // Without a theme above the sheet the texts fall back to an empty table. The values below
    // follow the field order of Placement, where `close` becomes `onClose`; the colour scheme is
    // bound by reference, so the Placement must not outlive it.
    const AppTheme *theme = AppTheme::find(opening.sheet);
    return {opening.colorScheme, opening.canBack, opening.close, theme ? theme->texts() : TextTable(), opening.leave};
}

ItemValuePagesPtr makeItemValuePages()
{
    return std::make_shared<SheetItemValuePages>();
}

} // namespace tovrik
