/*
 * Builds a wrapping row of four chips over the shared item creation state and opens the picker
 * behind each. Data runs in a circle: a chip watches one slice of the state, a tap reads the
 * current value and pushes a picker page, the confirmed value goes to the state's notifier, and
 * the changed slice rebuilds that chip. The row itself keeps no values, just the callback that
 * closes the sheet, which it passes on to the pickers.
 */
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/option_chips_row.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_form_content.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_pickers.h"
#include "tovrik/presentation/dialogs/sheets/utils/format_chip_value.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/date_skeleton_format.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Plain functions that cut the watched state down to one field, so that typing a name, for
// example, does not rebuild the type chip.
std::optional<QString> typeIdOf(const ItemCreationState &state) { return state.itemDraft.typeId; }
std::optional<foundation::DateTime> dateOf(const ItemCreationState &state) { return state.itemDraft.expirationDate; }
QStringList tagIdsOf(const ItemCreationState &state) { return state.tagIds; }
std::optional<QString> descriptionOf(const ItemCreationState &state) { return state.itemDraft.description; }

std::optional<Label> labelOf(ViewRef &ref, const QString &id)
{
    // There are two layers of absence here, no result from the provider yet and a result without a
    // label, and value_or folds both into an empty optional. Because the label is watched through
    // the caller's ref, a new result for it rebuilds the chip as well.
    return ref.watch(watchLabelCallProvider(id)).valueOrNull().value_or(std::nullopt);
}

// A chip in a view of its own that builds again when what it shows changes.
template <typename Build>
QWidget *chip(const char *name, Build build)
{
    // The builder is captured by value, since the view calls it again after this function has
    // returned.
    auto *view = new ConsumerView([build](ViewRef &ref) -> QWidget * { return build(ref); });
    view->setObjectName(QLatin1String(name));
    return view;
}

} // namespace

OptionChipsRow::OptionChipsRow(std::function<void()> onClose, QWidget *parent) : QWidget(parent), m_onClose(std::move(onClose))
{
    auto *layout = new WrapLayout(spacing);
    Column{layout}.attachTo(this);
    // The chips' handlers hold this guarded pointer, so a tap handled after the row is destroyed
    // does nothing.
    const QPointer<OptionChipsRow> self(this);
    const auto tapping = [self](void (OptionChipsRow::*open)()) {
        return [self, open] {
            if (self)
                (self->*open)();
        };
    };

    layout->addWidget(chip("typeChip", [tapping](ViewRef &ref) {
        const std::optional<QString> typeId = ref.watch(itemCreationStateProvider.select(typeIdOf));
        const std::optional<Label> type = typeId ? labelOf(ref, *typeId) : std::nullopt;
        // Selection follows the stored id and not the looked-up label, so while the label has no
        // result the chip is selected but shows no value.
        return new COptionChip(localised(&Translations::type), screen_icons::cube, typeId.has_value(), tapping(&OptionChipsRow::openTypeSelector),
                               type ? UiText(type->name) : UiText());
    }));
    layout->addWidget(chip("dateChip", [tapping](ViewRef &ref) {
        const std::optional<foundation::DateTime> date = ref.watch(itemCreationStateProvider.select(dateOf));
        UiText value;
        // The date is formatted inside the read function from the text table it receives, so the
        // wording follows that table's language instead of one fixed when the chip is built.
        if (date)
            value = UiText(UiText::Read([date = *date](const TextTable &t) {
                return foundation::formatDateSkeleton(date, QStringLiteral("yMMMd"), t.languageCode());
            }));
        return new COptionChip(localised(&Translations::expirationDate), screen_icons::calendar, date.has_value(), tapping(&OptionChipsRow::openDateSelector),
                               value);
    }));
    layout->addWidget(chip("tagsChip", [tapping](ViewRef &ref) {
        const QStringList tagIds = ref.watch(itemCreationStateProvider.select(tagIdsOf));
        QStringList names;
        // Ids whose label has no result are left out of the names but still count for selection:
        // two ids with one label found give formatChipValue one name and a selected chip.
        for (const QString &id : tagIds)
            if (const std::optional<Label> tag = labelOf(ref, id))
                names.append(tag->name);
        const std::optional<QString> value = formatChipValue(names);
        return new COptionChip(localised(&Translations::addTags), CIcons::tag, !tagIds.isEmpty(), tapping(&OptionChipsRow::openTagsSelector),
                               value ? UiText(*value) : UiText());
    }));
    layout->addWidget(chip("descriptionChip", [tapping](ViewRef &ref) {
        const std::optional<QString> description = ref.watch(itemCreationStateProvider.select(descriptionOf));
        // An empty text counts as unset, because the text page hands over a plain string, which
        // can be empty but not absent.
        const bool set = description && !description->isEmpty();
        return new COptionChip(localised(&Translations::description), screen_icons::clipboardText, set, tapping(&OptionChipsRow::openDescriptionInput),
                               set ? UiText(QuickAddFormContent::shortened(*description)) : UiText());
    }));
}

void OptionChipsRow::openTypeSelector()
{
    // The container is fetched now and captured, so the store callback does not have to go through
    // this row once the picker page is on top.
    foundation::ProviderContainer *container = &ProviderScope::of(this);
    // A read, not a watch: the picker starts from the value at the time of the tap.
    quick_add_pickers::selectOneLabel(this, m_onClose, QStringLiteral("quick_add_type"), LabelType::type,
                                      container->read(itemCreationStateProvider).itemDraft.typeId,
                                      [container](const std::optional<QString> &id) { container->notifier(itemCreationStateProvider).updatemItemTypeId(id); });
}

void OptionChipsRow::openTagsSelector()
{
    foundation::ProviderContainer *container = &ProviderScope::of(this);
    quick_add_pickers::selectLabels(this, m_onClose, QStringLiteral("quick_add_tags"), LabelType::tag,
                                    container->read(itemCreationStateProvider).tagIds,
                                    [container](const QStringList &chosen) { container->notifier(itemCreationStateProvider).updateTagIds(chosen); });
}

void OptionChipsRow::openDateSelector()
{
    foundation::ProviderContainer *container = &ProviderScope::of(this);
    const std::optional<foundation::DateTime> current = container->read(itemCreationStateProvider).itemDraft.expirationDate;
    // This page and the text editor go through push directly instead of selectLabels, so their
    // callbacks have to call leave themselves.
    quick_add_pickers::push(this, m_onClose, [container, current](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        // Clearing is offered only while a date is set.
        return pages.expirationDate(placement, current, QString(), current.has_value(),
                                    [container, leave = placement.leave](const std::optional<foundation::DateTime> &date) {
                                        // An empty date is passed on as it is, which is how
                                        // clearing reaches the draft. Storing comes before
                                        // leaving, so the new value is handed over by the time the
                                        // quick add page returns.
                                        container->notifier(itemCreationStateProvider).updateExpirationDate(date);
                                        leave();
                                    });
    });
}

void OptionChipsRow::openDescriptionInput()
{
    foundation::ProviderContainer *container = &ProviderScope::of(this);
    // A missing description opens as an empty field. The request is copied into the page maker so
    // that it does not refer to this function's locals.
    const TextEditRequest request{.title = localised(&Translations::description),
                                  .label = localised(&Translations::description),
                                  .hint = localised(&Translations::enterDescriptionHint),
                                  .initialValue = container->read(itemCreationStateProvider).itemDraft.description.value_or(QString()),
                                  .confirmButtonText = localised(&Translations::save),
                                  .isMultiline = true};
    quick_add_pickers::push(this, m_onClose, [container, request](const ItemValuePages &pages, const ItemValuePages::Placement &placement) {
        return pages.text(placement, request, [container, leave = placement.leave](const QString &text) {
            // The text is passed on without trimming or an empty check here; the chip decides what
            // counts as set.
            container->notifier(itemCreationStateProvider).updateItemDescription(text);
            leave();
        });
    });
}

} // namespace tovrik
