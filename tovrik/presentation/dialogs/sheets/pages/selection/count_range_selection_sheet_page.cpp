/*
 * Offers preset count limits and a custom range. The choice lives in one provider state under the
 * page's stateKey: the content builder watches it, taps write to it, and the rebuild that follows
 * redraws the rows. A preset is confirmed by its tap, with the bounds from presetBounds(), while
 * custom bounds stay in the state until Save passes them on. build() also schedules a write of the
 * constructor's values into that state, so the page opens on the caller's current filter.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/count_range_selection_sheet_page.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_presets.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/range_pickers.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/count_range_sheet_state.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Text = QString (Translations::*)() const;

// Each read and write on this page goes through this one key. A different key in one place would
// give it a state of its own, and its changes would not show in the rows.
const auto stateProvider = [] { return countRangeSheetStateProvider(QString::fromLatin1(CountRangeSelectionSheetPage::stateKey)); };

// One fixed row. It carries no bounds: those come from presetBounds(), so a new row needs a case
// there as well.
struct PresetRow {
    Text label;
    IconData icon;
    CountFilterPreset preset;
};

// Shown in this order. The custom row is added separately in body(), and `none` has no row, so
// with `none` selected no row is marked.
const PresetRow presetRows[] = {
    {&Translations::countFilterEmpty, screen_icons::prohibit, CountFilterPreset::zero},
    {&Translations::countFilterLow, CIcons::warning, CountFilterPreset::lowStock},
    {&Translations::countFilterBelowFive, screen_icons::arrowDown, CountFilterPreset::belowFive},
    {&Translations::countFilterBelowTen, screen_icons::arrowDown, CountFilterPreset::belowTen},
};

// What the content builder needs from the page, held by value so that the callbacks can copy it.
// The scheme is the exception: it is a pointer, and must outlive the page's widgets.
struct BodyContext {
    const CustomColorScheme *scheme;
    std::function<void()> onClose;
    CountRangeSelectionSheetPage::OnConfirm onConfirm;
    CountFilterPreset initialPreset;
};

// A bound of the custom range: indented under the custom row, its value or "No filter", selected
// and clearable while set.
CIconTile *countTile(Text label, IconData icon, std::optional<int> value, std::function<void()> onTap, std::function<void()> onClear)
{
    // A bound counts as set by its presence, not by its value: 0 shows as "0" and can be cleared,
    // and only an absent bound shows "No filter".
    CIconTile::Options options;
    options.subtitle = value ? UiText(QString::number(*value)) : localised(&Translations::noFilter);
    options.selected = value.has_value();
    options.depth = 1;
    options.mode = CIconTileMode::clearable;
    options.onTap = std::move(onTap);
    options.onClear = std::move(onClear);
    return new CIconTile(localised(label), icon, QColor(), options);
}

// The two bound tiles and Save, built anew whenever the state changes. The callbacks hold the
// container as a raw pointer, so it has to outlive these widgets and an open count picker.
QWidget *customRange(const CountRangeSheetStateData &state, const BodyContext &ctx, foundation::ProviderContainer *container,
                     const QPointer<QWidget> &view)
{
    // Pushes the count picker for one bound; its count is stored and this page shows again.
    const auto pick = [container, view, ctx](Text title, std::optional<int> current, bool minimum) {
        if (!view)
            return;
        // The picker starts at the current count, or at 0 for an unset bound. The bound is written
        // only when the picker hands back a count.
        pushCountPicker(view, *container, *ctx.scheme, ctx.onClose, localised(title), current.value_or(0), [container, view, minimum](int count) {
            // The count is stored before the view is looked at, so it is kept even if this page's
            // widget has gone. Removing the pages above then finds this page by pageId, which is
            // why build() must set that same id in its options.
            CountRangeSheetState &s = container->notifier(stateProvider());
            minimum ? s.setMinCount(count) : s.setMaxCount(count);
            if (view)
                if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                    sheet->removeAbove(QString::fromLatin1(CountRangeSelectionSheetPage::pageId));
        });
    };
    // The value captured for the picker is the one the tile shows; setting or clearing the bound
    // changes the state, which builds a new tile with the new value.
    auto *minTile = countTile(&Translations::minCount, screen_icons::arrowDown, state.minCount,
                              [pick, v = state.minCount] { pick(&Translations::minCount, v, true); },
                              [container] { container->notifier(stateProvider()).setMinCount(std::nullopt); });
    minTile->setObjectName(QStringLiteral("minCount"));
    minTile->setEntry(CEntryType::fadeUp, 0);
    auto *maxTile = countTile(&Translations::maxCount, screen_icons::arrowUp, state.maxCount,
                              [pick, v = state.maxCount] { pick(&Translations::maxCount, v, false); },
                              [container] { container->notifier(stateProvider()).setMaxCount(std::nullopt); });
    maxTile->setObjectName(QStringLiteral("maxCount"));
    maxTile->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(1));
    auto *save = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::save), [state, onConfirm = ctx.onConfirm] {
        // Works on copies, so the tiles keep what was entered. A minimum of 10 with a maximum of 3
        // is handed on as 3 to 10; equal bounds stay as they are, and a missing bound is passed on
        // as missing, without a swap.
        std::optional<int> minimum = state.minCount, maximum = state.maxCount;
        if (minimum && maximum && *maximum < *minimum)
            std::swap(minimum, maximum);
        if (onConfirm)
            onConfirm(minimum, maximum, CountFilterPreset::custom);
    });
    save->setObjectName(QStringLiteral("saveRange"));
    save->setFullWidth(true);
    // The list's spacing puts it 8 under the custom row.
    return Column{minTile, maxTile, gap(Spacing::small), new CEntryWrapper(save, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(2))}
        .spacing(Spacing::small)
        .widget();
}

// Draws the rows from the watched state. While the state holds no preset, the one the page was
// opened with decides which row is selected.
QWidget *body(ViewRef &ref, const BodyContext &ctx, bool animateEntry)
{
    const CountRangeSheetStateData state = ref.watch(stateProvider());
    const CountFilterPreset selected = state.preset.value_or(ctx.initialPreset);
    foundation::ProviderContainer *container = &ref.container();
    const QPointer<QWidget> view = ref.view();

    QList<LayoutItem> tiles;
    int position = 0;
    // Rows are numbered from 0 as they are added, and the number gives each its delay. Only the
    // first drawing animates; later ones follow a tap, when the rows are already on screen.
    const auto add = [&](CIconTile *tile) {
        const int delay = CAnimationConfig::calculateStaggerDelay(position++);
        if (animateEntry)
            tile->setEntry(CEntryType::fadeUp, delay);
        tiles << tile;
    };
    for (const PresetRow &row : presetRows) {
        CIconTile::Options options;
        options.selected = row.preset == selected;
        // The state takes the preset before onConfirm runs, so a caller that reads it there
        // already finds the new choice.
        options.onTap = [container, preset = row.preset, onConfirm = ctx.onConfirm] {
            container->notifier(stateProvider()).setPreset(preset);
            const auto [minimum, maximum] = CountRangeSelectionSheetPage::presetBounds(preset);
            if (onConfirm)
                onConfirm(minimum, maximum, preset);
        };
        auto *tile = new CIconTile(localised(row.label), row.icon, QColor(), options);
        tile->setObjectName(enumName(row.preset));
        add(tile);
    }
    CIconTile::Options customOptions;
    customOptions.selected = selected == CountFilterPreset::custom;
    customOptions.mode = CIconTileMode::expandable;
    customOptions.expanded = customOptions.selected;
    // Only selects the row. The rebuild then shows the range below it, and nothing is confirmed
    // until Save.
    customOptions.onTap = [container] { container->notifier(stateProvider()).setPreset(CountFilterPreset::custom); };
    auto *customTile = new CIconTile(localised(&Translations::customCountRange), screen_icons::sliders, QColor(), customOptions);
    customTile->setObjectName(enumName(CountFilterPreset::custom));
    add(customTile);
    // Not passed through add(), as the range's widgets set their own entries, with delays counted
    // from 0 again.
    if (selected == CountFilterPreset::custom)
        tiles << customRange(state, ctx, container, view);
    return Column(tiles).spacing(Spacing::small).widget();
}

} // namespace

CountRangeSelectionSheetPage::CountRangeSelectionSheetPage(const CustomColorScheme &colorScheme, std::function<void()> onClose,
                                                           CountFilterPreset initialPreset, std::optional<int> initialMinCount,
                                                           std::optional<int> initialMaxCount, OnConfirm onConfirm,
                                                           std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, true, std::move(onClose), std::move(onBackOverride)), m_initialPreset(initialPreset),
      m_initialMin(initialMinCount), m_initialMax(initialMaxCount), m_onConfirm(std::move(onConfirm))
{
}

std::pair<std::optional<int>, std::optional<int>> CountRangeSelectionSheetPage::presetBounds(CountFilterPreset preset)
{
    // Without a default case the compiler can warn when a new preset is not handled here.
    switch (preset) {
    case CountFilterPreset::zero:
        return {0, 0};
    case CountFilterPreset::lowStock:
        return {std::nullopt, 2};
    case CountFilterPreset::belowFive:
        return {std::nullopt, 5};
    case CountFilterPreset::belowTen:
        return {std::nullopt, 10};
    case CountFilterPreset::none:
    case CountFilterPreset::custom:
        break;
    }
    return {std::nullopt, std::nullopt};
}

PagedSheetPage CountRangeSelectionSheetPage::build(foundation::ProviderContainer &) const
{
    // Takes the maximum before the minimum. Both are optional ints, so exchanging them would
    // compile and silently turn the range round. The object is made once and captured, so later
    // runs of the builder schedule this same write and not a new one that could overwrite the
    // user's choice.
    const InitialWrite initial([state = CountRangeSheetStateData{m_initialMax, m_initialMin, m_initialPreset}](foundation::ProviderContainer &c) {
        c.notifier(stateProvider()).setState(state);
    });
    const BodyContext ctx{&colorScheme(), onClose(), m_onConfirm, m_initialPreset};
    // Shared by all copies of the builder. The first run exchanges false for true and so animates;
    // each later run gets true back and does not.
    const auto built = std::make_shared<bool>(false);
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return EasySliverSheetPage([ctx, built, initial](ViewRef &ref) -> QList<QWidget *> {
                                   initial.schedule(ref);
                                   return {body(ref, ctx, !std::exchange(*built, true))};
                               },
                               [header = header()](ViewRef &) { return header.build(localised(&Translations::countRange)); }, options);
}

} // namespace tovrik
