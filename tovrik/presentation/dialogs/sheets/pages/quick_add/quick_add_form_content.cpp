/*
 * Lays out the quick add form as views over the shared item creation state, which holds the input
 * while the widget itself keeps just the close callback. The name field is bound both ways; the
 * location card, count card and error list are consumer views that rebuild when their slice of the
 * state changes, and edits go back through the state's notifier. A tap on the location card opens
 * a label picker whose confirmed id returns by the same route. The cutting of long texts is shared
 * with the description chip.
 */
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_form_content.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/errors/validation_error.h"
#include "tovrik/presentation/components/create_items/creation_state_bindings.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/option_chips_row.h"
#include "tovrik/presentation/dialogs/sheets/pages/quick_add/quick_add_pickers.h"
#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/cards/c_labeled_card.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr int kBlockGap = 16;

// Selectors for the watches, so that a view rebuilds for its own data. A missing name becomes an
// empty string, because the text field needs a string to show.
std::optional<QString> locationIdOf(const ItemCreationState &state) { return state.itemDraft.locationId; }
QString nameOf(const ItemCreationState &state) { return state.itemDraft.name.value_or(QString()); }
qint64 countOf(const ItemCreationState &state) { return state.count; }
ItemDraft draftOf(const ItemCreationState &state) { return state.itemDraft; }

// The name field: it reports every edit, and shows the stored name when that changes elsewhere.
QWidget *nameField()
{
    auto *input = new CTextInput({.hint = localised(&Translations::enterItemName), .autofocus = true});
    input->setObjectName(QStringLiteral("quickAddName"));
    CreationStateBindings::bindText(input, nameOf, [](ItemCreationStateNotifier &state, const QString &text) { state.updateItemName(text); });
    return Column{new CLabel(localised(&Translations::name)), input}.spacing(8).widget();
}

// The location card's content: the label's icon tile and name, or "Unspecified".
QWidget *locationContent(const std::optional<QString> &locationId, ViewRef &ref)
{
    // Three cases follow: no id gives the plain "Unspecified" text, an id without a label result
    // gives a grey pin tile and an empty name, and a found label gives its own colour, icon and
    // shortened name.
    if (!locationId)
        return TextSpanView::plain(localised(&Translations::unspecified), [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    const std::optional<Label> label = ref.watch(watchLabelCallProvider(*locationId)).valueOrNull().value_or(std::nullopt);
    const std::optional<QColor> color = label ? std::optional(LabelUIExtensions::color(*label)) : std::nullopt;
    // The colour is captured as an optional and resolved when the scheme is supplied, since the
    // accentGray fallback depends on the scheme while the label's colour does not.
    auto *icon = new IconSquare(
        CColoredButtonType::small, [color](const CustomColorScheme &s) { return color.value_or(s.accentGray); },
        label ? LabelUIExtensions::icon(*label) : CIcons::mapPin, [](const CustomColorScheme &s) { return s.onPrimary; });
    auto *name = TextSpanView::plain(UiText(label ? QuickAddFormContent::shortened(label->name) : QString()),
                                     [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
    name->setObjectName(QStringLiteral("quickAddLocationName"));
    return Row{icon, grow(name)}.spacing(8).widget();
}

} // namespace

QString QuickAddFormContent::shortened(const QString &text)
{
    // Length is counted in QString's UTF-16 units and the dots come on top of the limit: 20 units
    // stay whole, while 21 become the first 20 plus three dots, 23 in total.
    return text.size() > shownTextLength ? text.left(shownTextLength) + QStringLiteral("...") : text;
}

QuickAddFormContent::QuickAddFormContent(std::function<void()> onClose, QWidget *parent) : QWidget(parent), m_onClose(std::move(onClose))
{
    // The divider sits in the name block so that both fade in as one.
    QWidget *name = Column{nameField(), new CDivider}.spacing(kBlockGap).widget();
    // The location card takes the free width; both cards are as high as the higher one.
    const QPointer<QuickAddFormContent> self(this);
    // The whole card is rebuilt, not just its content, because its selected state and colour
    // depend on the location too.
    auto *location = new ConsumerView([self](ViewRef &ref) -> QWidget * {
        const std::optional<QString> locationId = ref.watch(itemCreationStateProvider.select(locationIdOf));
        std::optional<QColor> color;
        // The label is looked up here for the card's colour and again in locationContent for the
        // tile and name; the colour stays empty until the label has a result.
        if (locationId)
            if (const auto label = ref.watch(watchLabelCallProvider(*locationId)).valueOrNull().value_or(std::nullopt))
                color = LabelUIExtensions::color(*label);
        auto *card = new CLabeledCard({.label = localised(&Translations::location),
                                       .child = locationContent(locationId, ref),
                                       .onTap = [self] {
                                           if (self)
                                               self->openLocationSelector();
                                       },
                                       .isSelected = locationId.has_value(),
                                       .color = color});
        card->setObjectName(QStringLiteral("quickAddLocation"));
        // Expanding vertically lets the shorter card fill the row's height; the count card needs
        // the same policy for the two to match.
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        return card;
    });
    auto *count = new ConsumerView([](ViewRef &ref) -> QWidget * {
        const qint64 count = ref.watch(itemCreationStateProvider.select(countOf));
        // The ref is handed to this one call of the builder, so the stepper's later callback keeps
        // the container's address instead.
        foundation::ProviderContainer *container = &ref.container();
        // The state keeps a qint64 while the stepper works with int; counts from 1 to 9999, the
        // stepper's range, lose nothing in the narrowing.
        auto *stepper = new CCountStepper(
            static_cast<int>(count), [container](int value) { container->notifier(itemCreationStateProvider).updateCount(value); }, 1,
            countMaximum, CSurfaceType::elevated);
        stepper->setObjectName(QStringLiteral("quickAddCount"));
        auto *card = new CLabeledCard({.label = localised(&Translations::count), .child = stepper});
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        return card;
    });

    // The second argument is the block's place in the fade-in order: 0 for the name, 1 for
    // location and count, 2 for the chips. The errors stay outside the wrappers and take no step
    // of their own.
    Column{CEntryWrapper::staggered(name, 0),
           CEntryWrapper::staggered(Row{grow(location), count}.spacing(12).widget(), 1),
           CEntryWrapper::staggered(new OptionChipsRow(m_onClose), 2),
           draftErrors()}
        .spacing(kBlockGap)
        .attachTo(this);
}

QWidget *QuickAddFormContent::draftErrors()
{
    // What keeps Create greyed out besides a missing name (a past expiry date, a name too long),
    // said as the other forms say their errors.
    auto *errors = new ConsumerView([](ViewRef &ref) -> QWidget * {
        const ItemDraft draft = ref.watch(itemCreationStateProvider.select(draftOf));
        // Validation needs the time to judge an expiry date, and the clock comes from the same
        // provider that the Create button uses, so both judge by one clock.
        const ValidationErrors found = draft.validationErrors(*ref.watch(clockProvider));
        // A draft whose one problem is the missing name leaves this list empty: Create stays
        // disabled, yet a fresh form does not open with an error. The text function holds the
        // error's shared pointer, so the message can be made again after found is gone.
        QList<QWidget *> lines;
        for (const ValidationErrorPtr &error : found)
            if (!std::dynamic_pointer_cast<const ItemNameRequired>(error))
                lines.append(new CErrorText(localised([error](const Translations &t) { return error->message(t); })));
        // Returning null avoids building an empty column when there is nothing to report.
        return lines.isEmpty() ? nullptr : Column(lines).spacing(8).widget();
    });
    errors->setObjectName(QStringLiteral("quickAddErrors"));
    return errors;
}

void QuickAddFormContent::openLocationSelector()
{
    foundation::ProviderContainer *container = &ProviderScope::of(this);
    // The id is optional in both directions: a confirmed empty choice reaches the notifier as no
    // value.
    quick_add_pickers::selectOneLabel(
        this, m_onClose, QStringLiteral("quick_add_location"), LabelType::location, container->read(itemCreationStateProvider).itemDraft.locationId,
        [container](const std::optional<QString> &id) { container->notifier(itemCreationStateProvider).updatemItemLocationId(id); });
}

} // namespace tovrik
