/*
 * Builds the sheet page on which one of five date fields is restricted, by a preset row or by two
 * dates picked by hand. `DateField` holds what is specific to a field, `presetBody` turns it into
 * rows and callbacks, and `build` chooses the instantiation from the sheet type. The two dates and
 * the tapped preset live in one provider state, which gets a fresh start for the page, is watched
 * by the body and is written by the callbacks. A preset becomes bounds only on confirmation, while
 * the custom row hands over its dates as they are.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_range_selection_sheet_page.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/filters/items_filter.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/custom_date_inputs.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_preset_list.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_presets.h"
#include "tovrik/presentation/dialogs/sheets/pages/selection/range_pickers.h"
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/date_range_sheet_state.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/screen/consumer_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;
using foundation::DateTime;
using Date = std::optional<DateTime>;

namespace {

using Text = QString (Translations::*)() const;

// What differs between the five date fields.
template <typename Variant>
struct DateField;

// The primary template has no definition, so `presetBody` fails to compile for a variant without a
// specialisation. A new field needs one here, plus a case in the title switch and in the one in
// `build`.
template <>
struct DateField<ExpirationPreset> {
    using Enum = ExpirationFilterPreset;
    static constexpr const char *name = "expiration";
    static constexpr Text fromTitle = &Translations::initalDateOfExpiration, toTitle = &Translations::endingDateOfExpiration;
    static QList<DatePresetItem<Enum>> rows() { return buildExpirationPresets(); }
    static Enum initial(const DateRangeInitialPresets &p) { return p.initialExpirationPreset; }
    // The bounds are read from a default filter in which only this preset is set. The filter's own
    // rules thus decide what the preset means, and no other field can influence the result. Either
    // bound may come back empty.
    static std::pair<Date, Date> bounds(Enum preset, const foundation::Clock &clock)
    {
        const ItemsFilter f = ItemsFilter{}.copyWith({.expirationPreset = preset});
        return {f.effectiveExpiringAfter(clock), f.effectiveExpiringBefore(clock)};
    }
};

template <>
struct DateField<VerificationPreset> {
    using Enum = VerificationFilterPreset;
    static constexpr const char *name = "verification";
    static constexpr Text fromTitle = &Translations::initalDateOfVerification, toTitle = &Translations::endingDateOfVerification;
    static QList<DatePresetItem<Enum>> rows() { return buildVerificationPresets(); }
    static Enum initial(const DateRangeInitialPresets &p) { return p.initialVerificationPreset; }
    // This field is measured by the last check-in, so its bounds come from the check-in getters.
    static std::pair<Date, Date> bounds(Enum preset, const foundation::Clock &clock)
    {
        const ItemsFilter f = ItemsFilter{}.copyWith({.verificationPreset = preset});
        return {f.effectiveLastCheckinAfter(clock), f.effectiveLastCheckinBefore(clock)};
    }
};

template <>
struct DateField<LastModifiedPreset> {
    using Enum = LastModifiedFilterPreset;
    static constexpr const char *name = "last modified";
    // The generic pair of picker titles, shared with the two fields below; expiration and
    // verification have texts of their own.
    static constexpr Text fromTitle = &Translations::dateFrom, toTitle = &Translations::dateTo;
    static QList<DatePresetItem<Enum>> rows() { return buildLastModifiedPresets(); }
    static Enum initial(const DateRangeInitialPresets &p) { return p.initialLastModifiedPreset; }
    static std::pair<Date, Date> bounds(Enum preset, const foundation::Clock &clock)
    {
        const ItemsFilter f = ItemsFilter{}.copyWith({.lastModifiedPreset = preset});
        return {f.effectiveModifiedAfter(clock), f.effectiveModifiedBefore(clock)};
    }
};

template <>
struct DateField<CreatedPreset> {
    using Enum = CreatedFilterPreset;
    static constexpr const char *name = "created";
    static constexpr Text fromTitle = &Translations::dateFrom, toTitle = &Translations::dateTo;
    static QList<DatePresetItem<Enum>> rows() { return buildCreatedPresets(); }
    static Enum initial(const DateRangeInitialPresets &p) { return p.initialCreatedPreset; }
    static std::pair<Date, Date> bounds(Enum preset, const foundation::Clock &clock)
    {
        const ItemsFilter f = ItemsFilter{}.copyWith({.createdPreset = preset});
        return {f.effectiveCreatedAfter(clock), f.effectiveCreatedBefore(clock)};
    }
};

template <>
struct DateField<LastPrintedPreset> {
    using Enum = LastPrintedFilterPreset;
    static constexpr const char *name = "last printed";
    static constexpr Text fromTitle = &Translations::dateFrom, toTitle = &Translations::dateTo;
    static QList<DatePresetItem<Enum>> rows() { return buildLastPrintedPresets(); }
    static Enum initial(const DateRangeInitialPresets &p) { return p.initialLastPrintedPreset; }
    static std::pair<Date, Date> bounds(Enum preset, const foundation::Clock &clock)
    {
        const ItemsFilter f = ItemsFilter{}.copyWith({.lastPrintedPreset = preset});
        return {f.effectiveLastPrintedAfter(clock), f.effectiveLastPrintedBefore(clock)};
    }
};

// What the body's callbacks need of the page (the page object itself may be gone by then).
struct DateRangeBodyContext {
    const CustomColorScheme *scheme;
    std::function<void()> onClose;
    DateRangeSelectionSheetPage::OnConfirm onConfirm;
    DateRangeInitialPresets initialPresets;
};

// The initial write, the body and the callbacks all go through this one key, so they reach the
// same state.
const auto dateRangeStateProvider = [] { return dateRangeSheetStateProvider(QString::fromLatin1(DateRangeSelectionSheetPage::stateKey)); };

// Watching the state makes the body build again after a write, with a new list that carries the
// new selection and dates. The callbacks run later than this call, so they capture copies, the
// container and a guarded view, never `ref`.
template <typename Variant>
QWidget *presetBody(ViewRef &ref, const DateRangeBodyContext &ctx, bool animateEntry)
{
    using Field = DateField<Variant>;
    using Enum = typename Field::Enum;
    const DateRangeSheetStateData state = ref.watch(dateRangeStateProvider());
    // A preset of another field left in the shared state never selects a row.
    Enum selected = Field::initial(ctx.initialPresets);
    // The initial write leaves `preset` empty, so the field's initial preset stays selected until
    // a row is tapped. With the created field starting on `none`, a tap stores a `CreatedPreset`,
    // the next build finds it through `get_if`, and it replaces `none`.
    if (state.preset)
        if (const auto *own = std::get_if<Variant>(&*state.preset))
            selected = own->preset;

    // Held as a plain pointer, so the container has to outlive the callbacks; only the view is
    // guarded.
    foundation::ProviderContainer *container = &ref.container();
    const QPointer<QWidget> view = ref.view();
    const auto onSelect = [container](Enum preset) { container->notifier(dateRangeStateProvider()).setPreset(Variant{preset}); };
    const auto onConfirm = [container, ctx](Enum preset) {
        container->read(loggingServiceProvider)
            ->info(QStringLiteral("Confirmed %1 preset: %2").arg(QLatin1String(Field::name), enumText(preset)));
        // The clock is read on confirmation, so a preset relative to the present counts from here
        // even if the sheet has been open for a while.
        const auto [after, before] = Field::bounds(preset, *container->read(clockProvider));
        if (ctx.onConfirm)
            ctx.onConfirm(after, before, Variant{preset});
    };
    // Picks one bound, then shows this page again whether or not a date came.
    const auto pick = [container, view, ctx](Text title, Date current, bool from) {
        if (!view)
            return;
        // The picker opens on the bound's current date, if there is one. The scheme is
        // dereferenced at this point, so it must still exist when a date tile is tapped.
        pushDatePicker(view, *container, *ctx.scheme, ctx.onClose, localised(title), current, [container, view, from](Date picked) {
            // An empty result leaves the stored bound as it was; removing a bound is done by the
            // clear actions below.
            if (picked) {
                DateRangeSheetState &s = container->notifier(dateRangeStateProvider());
                from ? s.setAfterDate(picked) : s.setBeforeDate(picked);
            }
            // The view is checked a second time because this runs when the picker finishes, long
            // after the check above. The date is stored first, so the page that comes back already
            // finds it in the state.
            if (view)
                if (PagedModalSheet *sheet = PagedModalSheet::of(view))
                    sheet->removeAbove(QString::fromLatin1(DateRangeSelectionSheetPage::pageId));
        });
    };
    // The row shows the dates of this build's snapshot. Picking or clearing one writes the state,
    // which leads to a new build and a new snapshot.
    const auto custom = [container, ctx, state, pick]() -> QWidget * {
        CustomDateInputs::Actions actions;
        // The dates come from the inputs and are passed on unchanged, with no clock or filter
        // involved. The `custom` value tells the receiver that the bounds can't be derived from
        // the preset.
        actions.onSave = [ctx](Date from, Date to) {
            if (ctx.onConfirm)
                ctx.onConfirm(from, to, Variant{Enum::custom});
        };
        actions.onClearFrom = [container] { container->notifier(dateRangeStateProvider()).setAfterDate(std::nullopt); };
        actions.onClearTo = [container] { container->notifier(dateRangeStateProvider()).setBeforeDate(std::nullopt); };
        // The flag selects the bound to write: true stores the picked date as the after date,
        // false as the before date.
        actions.onTapFrom = [pick, date = state.afterDate] { pick(Field::fromTitle, date, true); };
        actions.onTapTo = [pick, date = state.beforeDate] { pick(Field::toTitle, date, false); };
        return new CustomDateInputs(state.afterDate, state.beforeDate, actions);
    };
    return new DatePresetList<Enum>(Field::rows(), selected, onSelect, onConfirm, custom, animateEntry);
}

} // namespace

UiText dateRangeSheetTitle(DateRangeSelectionSheetType type)
{
    // There is no default label, so a compiler that checks switches over enums can report a new
    // type that has no case. The last printed case leaves the switch and shares the final return,
    // which gives every path a title.
    switch (type) {
    case DateRangeSelectionSheetType::expiration:
        return localised(&Translations::expirationDate);
    case DateRangeSelectionSheetType::verification:
        return localised(&Translations::verificationDate);
    case DateRangeSelectionSheetType::lastModified:
        return localised(&Translations::lastModifiedDate);
    case DateRangeSelectionSheetType::created:
        return localised(&Translations::createdDate);
    case DateRangeSelectionSheetType::lastPrinted:
        break;
    }
    return localised(&Translations::lastPrintedDate);
}

QWidget *dateRangeSelectionHeader(DateRangeSelectionSheetType type, const SheetHeader &header)
{
    return header.build(dateRangeSheetTitle(type));
}

DateRangeSelectionSheetPage::DateRangeSelectionSheetPage(const CustomColorScheme &colorScheme, std::function<void()> onClose,
                                                         Date initialAfterDate, Date initialBeforeDate, OnConfirm onConfirm,
                                                         DateRangeSelectionSheetType sheetType, DateRangeInitialPresets initialPresets,
                                                         std::function<void()> onBackOverride)
    : SheetPageI(colorScheme, true, std::move(onClose), std::move(onBackOverride)), m_initialAfter(std::move(initialAfterDate)),
      m_initialBefore(std::move(initialBeforeDate)), m_onConfirm(std::move(onConfirm)), m_type(sheetType), m_initialPresets(initialPresets)
{
}

PagedSheetPage DateRangeSelectionSheetPage::build(foundation::ProviderContainer &container) const
{
    container.read(loggingServiceProvider)->info(QStringLiteral("Opened date range selection sheet (type: %1)").arg(enumText(m_type)));
    // Clearing the preset matters because the state key is the same for all five fields: a choice
    // made on an earlier sheet would otherwise still be there.
    const InitialWrite initial([after = m_initialAfter, before = m_initialBefore](foundation::ProviderContainer &c) {
        c.notifier(dateRangeStateProvider()).setState(DateRangeSheetStateData{after, before, std::nullopt});
    });

    // The builders below work on this copy and on captured values, not on `this`, so they don't
    // depend on the page object.
    const DateRangeBodyContext ctx{&colorScheme(), onClose(), m_onConfirm, m_initialPresets};
    // Shared by pointer, so that copies of the body builder still agree on whether the body has
    // been built.
    const auto built = std::make_shared<bool>(false);
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    return EasySliverSheetPage(
        [ctx, type = m_type, built, initial](ViewRef &ref) -> QList<QWidget *> {
            initial.schedule(ref);
            // The first run exchanges false for true and animates the rows; later runs get true
            // back and don't, so a tap or a picked date doesn't replay the entry.
            const bool animate = !std::exchange(*built, true);
            // The runtime type becomes a compile-time variant here, which is what keeps the preset
            // given to `onConfirm` in line with the sheet's field.
            switch (type) {
            case DateRangeSelectionSheetType::expiration:
                return {presetBody<ExpirationPreset>(ref, ctx, animate)};
            case DateRangeSelectionSheetType::verification:
                return {presetBody<VerificationPreset>(ref, ctx, animate)};
            case DateRangeSelectionSheetType::lastModified:
                return {presetBody<LastModifiedPreset>(ref, ctx, animate)};
            case DateRangeSelectionSheetType::created:
                return {presetBody<CreatedPreset>(ref, ctx, animate)};
            case DateRangeSelectionSheetType::lastPrinted:
                break;
            }
            return {presetBody<LastPrintedPreset>(ref, ctx, animate)};
        },
        [type = m_type, header = header()](ViewRef &) { return dateRangeSelectionHeader(type, header); }, options);
}

} // namespace tovrik
