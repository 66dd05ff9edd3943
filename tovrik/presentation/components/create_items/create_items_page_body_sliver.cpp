/*
 * Builds a form whose fields are views of the shared creation state: edits go to its notifier, and
 * the fields follow the provider. The constructor stacks the sections in reading order, and
 * callbacks that need the form hold a guarded pointer to it. Label picks run through selectLabels,
 * which asks the host or opens a sheet and stores the answer when it arrives. The create button
 * calls submit, which hands the form, a way to close it and a feedback view to submitItemCreation.
 * The first show also asks for new item ids, one event loop turn later.
 */
#include "tovrik/presentation/components/create_items/create_items_page_body_sliver.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/create_items/creation_choice_sections.h"
#include "tovrik/presentation/components/create_items/creation_organization_row.h"
#include "tovrik/presentation/components/create_items/creation_state_bindings.h"
#include "tovrik/presentation/components/create_items/creation_summary.h"
#include "tovrik/presentation/components/pickers/labeled_label_select.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_date_sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_labels_sheet_action.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/dialogs/sheets/actions/select_organization_sheet_action.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_submission.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/utils/rich_text_view.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/on_settled.h"

#include <QPointer>
#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

constexpr int kSectionGap = 24;

QString nameOf(const ItemCreationState &state) { return state.itemDraft.name.value_or(QString()); }
QString descriptionOf(const ItemCreationState &state) { return state.itemDraft.description.value_or(QString()); }

// The name field also shows the name's error once a creation was refused.
class CreationNameField final : public QWidget {
public:
    // The error is refreshed from two places: the callback handed to bindText and a change of
    // formStateProvider. Both end in showError, which works the message out afresh from the
    // current state.
    CreationNameField()
    {
        m_field = new CLabeledTextInput(localised(&Translations::name),
                                        {.hint = localised(&Translations::enterItemName), .autofocus = true},
                                        localised(&Translations::requiredT));
        m_field->input()->setObjectName(QStringLiteral("creationName"));
        Column{m_field}.attachTo(this);
        CreationStateBindings::bindText(
            m_field->input(), nameOf, [](ItemCreationStateNotifier &state, const QString &text) { state.updateItemName(text); },
            [this] { showError(); });
        // The first showError covers a form built when formStateProvider is already true; the
        // listener covers later changes.
        ConsumerView::bind(this, [this](ViewRef &ref) {
            showError();
            ref.listen(formStateProvider, [this](const bool &) { showError(); });
        });
    }

private:
    // Reads both providers at the moment of the call. While formStateProvider is false the error
    // stays null and the text is cleared, so an empty name is not marked before a creation was
    // refused. The message is built inside localised, from the translations it is given.
    void showError()
    {
        Container &container = ProviderScope::of(this);
        ValidationErrorPtr error;
        if (container.read(formStateProvider))
            error = container.read(itemCreationStateProvider).itemDraft.nameError();
        m_field->input()->setErrorText(error ? localised([error](const Translations &t) { return error->message(t); }) : UiText());
    }

    CLabeledTextInput *m_field;
};

// The description: five lines, edited like the name.
QWidget *creationDescriptionField()
{
    auto *field = new CLabeledTextInput(localised(&Translations::description),
                                        {.hint = localised(&Translations::enterDescriptionHint), .multiline = true},
                                        localised(&Translations::optional));
    field->input()->setObjectName(QStringLiteral("creationDescription"));
    // The text is wrapped as a value even when empty, so emptying the field stores an empty
    // description rather than none.
    CreationStateBindings::bindText(field->input(), descriptionOf, [](ItemCreationStateNotifier &state, const QString &text) {
        state.updateItemDescription(std::optional<QString>(text));
    });
    return field;
}

// The labels of one kind chosen for the new items, following the creation state.
class CreationLabelSelect final : public LabeledLabelSelect {
public:
    using Read = QStringList (*)(const ItemCreationState &);

    // The read function decides which ids of the state this select follows, both for its first
    // selection and in its listener. It is a plain function pointer, so it cannot capture
    // anything.
    CreationLabelSelect(Config config, Read read) : LabeledLabelSelect(std::move(config)), m_read(read) {}

protected:
    void bindSelection(ViewRef &ref) override
    {
        // Set before the labels load, so the first selection shows without a transition.
        setSelectedIds(m_read(ref.read(itemCreationStateProvider)));
        ref.listen(itemCreationStateProvider.select(m_read), [this](const QStringList &ids) {
            if (ids != selectedIds())
                setSelectedIds(ids);
        });
    }

private:
    Read m_read;
};

// A location is at most one id, given as a list so that it fits the same select as the tags: id a
// becomes {a}, no location becomes an empty list.
QStringList locationIdsOf(const ItemCreationState &state)
{
    return state.itemDraft.locationId ? QStringList{*state.itemDraft.locationId} : QStringList{};
}
QStringList typeIdsOf(const ItemCreationState &state)
{
    return state.itemDraft.typeId ? QStringList{*state.itemDraft.typeId} : QStringList{};
}
QStringList tagIdsOf(const ItemCreationState &state) { return state.tagIds; }

// The two choices that decide the text of explanations. Reading them through modeOf keeps that
// view apart from the rest of the state, such as a name being typed.
struct Mode {
    bool multiple = false;
    bool shared = true;
    bool operator==(const Mode &) const = default;
};
Mode modeOf(const ItemCreationState &state)
{
    return {state.itemCreationType == ItemCreationType::multiple, state.itemInstancesType == ItemInstancesType::shared};
}

// "Optional Properties (<mode>)", the mode in the form's accent colour.
QWidget *optionalHeading()
{
    // The mode's name and colour both come from itemCreationUIStateProvider, so a change of mode
    // rewrites the heading; with a mode text of x it ends in " (x)".
    return new ConsumerView([](ViewRef &ref) -> QWidget * {
        const ItemCreationUIStateData ui = ref.watch(itemCreationUIStateProvider);
        const CAccentColor accent = ui.accentColor;
        const QString mode = ui.extraLabelPart;
        return new TextSpanView([accent, mode](const CustomColorScheme &s) {
            return TextSpan{localised(&Translations::optionalTraits),
                            s.textStyles.bold20Primary(),
                            {TextSpan{QStringLiteral(" (") + mode + QStringLiteral(")"), AppTextStyles::bold20().copyWith(s.accentColor(accent)), {}}}};
        }, true);
    });
}

// What the optional properties are for, by mode (emphasis 0: bold; 1: bold orange).
QWidget *explanations()
{
    return new ConsumerView([](ViewRef &ref) -> QWidget * {
        const Mode mode = ref.watch(itemCreationStateProvider.select(modeOf));
        const auto paragraph = [](RichTextRead read) {
            return richTextView(std::move(read), [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); },
                                {[](const CustomColorScheme &s) { return s.textStyles.bold14Primary(); },
                                 [](const CustomColorScheme &s) { return AppTextStyles::bold14().copyWith(s.orange); }});
        };
        // Three cases: several separate pieces get two texts of their own; several shared pieces
        // get the assumption text and then the general one; a single item gets the general one
        // alone, whatever shared says.
        if (mode.multiple && !mode.shared)
            return Column{paragraph([](const Translations &t, const RichEmphasis &e) { return t.allPiecesWillHaveTheseTraitsItsPossibleToLaterChangeThem(e(0)); }),
                          paragraph([](const Translations &t, const RichEmphasis &e) { return t.theseTraitsWillHelpYouToTrackWhereEachPiece(e(0)); })}
                .spacing(12)
                .widget();
        return Column{mode.multiple ? paragraph([](const Translations &t, const RichEmphasis &e) { return t.itemWillHaveTheseTraitsAndItsAssumedThat(e(1)); })
                                    : nullptr,
                      paragraph([](const Translations &t, const RichEmphasis &e) { return t.theseTraitsWillHelpYouWith(e(0)); })}
            .spacing(12)
            .widget();
    });
}

} // namespace

CreateItemsPageBodySliver::CreateItemsPageBodySliver(QWidget *parent) : CreateItemsPageBodySliver(Hosting{}, parent) {}

CreateItemsPageBodySliver::CreateItemsPageBodySliver(Hosting hosting, QWidget *parent) : QWidget(parent), m_hosting(std::move(hosting))
{
    setObjectName(QStringLiteral("createItemsForm"));
    const QPointer<CreateItemsPageBodySliver> self(this);
    QList<LayoutItem> sections;
    // The number of sections so far is the stagger step: the organisation row gets 0, the name 1,
    // and so on. Inserting a section therefore shifts the step of those after it.
    const auto add = [&sections](QWidget *section) { sections.append(CEntryWrapper::staggered(section, int(sections.size()))); };

    add(creationOrganizationRow([self] {
        if (!self)
            return;
        if (self->m_hosting.onOrganizationTap)
            self->m_hosting.onOrganizationTap();
        else
            SelectOrganizationSheetAction(self).show();
    }));
    add(new CreationNameField);
    for (QWidget *section : creationChoiceSections())
        add(section);
    add(new CreationSummary(false));
    add(optionalHeading());
    add(explanations());

    // Location, type and tags: each picks in the host (or a sheet of its own) and clears to none.
    const auto labelSelect = [self](LabelType type, bool plural, UiText placeholder, CreationLabelSelect::Read read,
                                    std::function<void(ItemCreationStateNotifier &)> clear) {
        // selectedIds starts empty because bindSelection fills it from the state through read.
        // Neither callback sets the select itself: both lead to a change of the creation state,
        // which the select follows through its listener.
        return new CreationLabelSelect({.selectedIds = {},
                                        .onTap = [self, type] {
                                            if (self)
                                                self->selectLabels(type);
                                        },
                                        .labelType = type,
                                        .plural = plural,
                                        .placeholder = std::move(placeholder),
                                        .onClear = [self, clear] {
                                            if (self)
                                                clear(ProviderScope::of(self).notifier(itemCreationStateProvider));
                                        },
                                        .secondaryText = localised(&Translations::optional)},
                                       read);
    };
    // Location and type hold one optional id, so clearing them stores nullopt; the tags are a
    // list, so clearing them stores an empty one.
    add(labelSelect(LabelType::location, false, localised(&Translations::locationUnspecified), locationIdsOf,
                    [](ItemCreationStateNotifier &n) { n.updatemItemLocationId(std::nullopt); }));
    add(labelSelect(LabelType::type, false, localised(&Translations::typeUnspecified), typeIdsOf,
                    [](ItemCreationStateNotifier &n) { n.updatemItemTypeId(std::nullopt); }));
    add(labelSelect(LabelType::tag, true, localised(&Translations::tagsUnspecified), tagIdsOf,
                    [](ItemCreationStateNotifier &n) { n.updateTagIds({}); }));
    add(new CDivider);
    add(expirationDateField());
    add(creationDescriptionField());
    add(createButton());
    add(new CreationSummary(true));
    // Appended directly, not through add, so this empty space takes no part in the staggered
    // entry.
    sections.append(gapSegment(trailingGap));
    Column(sections).margins(sidePadding, 0, sidePadding, 0).spacing(kSectionGap).attachTo(this);
}

QWidget *CreateItemsPageBodySliver::expirationDateField()
{
    const QPointer<CreateItemsPageBodySliver> self(this);
    // Watches the date alone and builds the dropdown anew when it changes, since both its value
    // and its clear text depend on whether there is a date.
    auto *view = new ConsumerView([self](ViewRef &ref) -> QWidget * {
        const std::optional<foundation::DateTime> date =
            ref.watch(itemCreationStateProvider.select([](const ItemCreationState &state) { return state.itemDraft.expirationDate; }));
        QList<QWidget *> values;
        // The date is formatted inside the text's read function, so the language comes from the
        // table passed in then, not from the moment the field was built.
        if (date)
            values.append(TextSpanView::plain(UiText(UiText::Read([date = *date](const TextTable &t) {
                                                  return DateTimeRelativeX::prettyPrint(date, QLocale(t.languageCode()));
                                              })),
                                              [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }));
        Container *container = &ref.container();
        auto *field = new CLabeledDropdown(
            localised(&Translations::expirationDate), values,
            [self, container] {
                if (!self)
                    return;
                // Read on tap, so the sheet opens at the date stored now. Without one it opens at
                // the present time, taken from clockProvider and not from the system directly.
                const auto current = container->read(itemCreationStateProvider).itemDraft.expirationDate;
                const foundation::DateTime initial = current ? *current : container->read(clockProvider)->now();
                SelectDateSheetAction(
                    self, [container](std::optional<foundation::DateTime> chosen) { container->notifier(itemCreationStateProvider).updateExpirationDate(chosen); },
                    initial)
                    .show();
            },
            localised(&Translations::unspecified), localised(&Translations::optional),
            date ? localised(&Translations::clear) : UiText(),
            [container] { container->notifier(itemCreationStateProvider).updateExpirationDate(std::nullopt); });
        field->setObjectName(QStringLiteral("creationExpirationDate"));
        return field;
    });
    return view;
}

QWidget *CreateItemsPageBodySliver::createButton()
{
    const QPointer<CreateItemsPageBodySliver> self(this);
    // The caption comes from the UI state, so a change there makes a new button. That is why the
    // press handler guards the button by itself, besides the form: either can be gone first.
    return new ConsumerView([self](ViewRef &ref) -> QWidget * {
        const QString text = ref.watch(itemCreationUIStateProvider).createText;
        auto *button = new CButton(CButtonType::primary, CButtonSize::large, UiText(text));
        const QPointer<CButton> pressed(button);
        button->setOnPressed([self, pressed] {
            if (self && pressed)
                tovrik_ui::run(pressed.data(), foundation::Task<ItemCreationSubmitOutcome>([self] { return self->submit(); }));
        });
        button->setObjectName(QStringLiteral("createItemsButton"));
        button->setFullWidth(true);
        return button;
    });
}

// Takes the container before anything closes: the fallback close and the feedback lookup capture
// it instead of the form, because closing may destroy the form while the submission still needs
// them.
QFuture<ItemCreationSubmitOutcome> CreateItemsPageBodySliver::submit()
{
    Container *container = &ProviderScope::of(this);
    std::function<void()> close = m_hosting.onClose;
    if (!close)
        close = [container] {
            if (const AppRouterPtr router = container->read(routerProvider))
                router->pop();
        };
    // The feedback view is handed over as a function, so it is looked up when it is needed rather
    // than now, when the form is still open.
    return submitItemCreation(*container, {this, std::move(close), [container] { return container->read(rootFeedbackViewProvider)(); }});
}

void CreateItemsPageBodySliver::selectLabels(LabelType type)
{
    Container *container = &ProviderScope::of(this);
    const ItemCreationState state = container->read(itemCreationStateProvider);
    const QStringList current = type == LabelType::location ? locationIdsOf(state) : type == LabelType::type ? typeIdsOf(state) : state.tagIds;
    const bool multiSelect = type == LabelType::tag;
    QFuture<std::optional<QStringList>> chosen;
    if (m_hosting.onLabelSelection) {
        // The host gets a set, so order and repeats are lost; the sheet below gets the list as it
        // is.
        chosen = m_hosting.onLabelSelection(type, QSet<QString>(current.begin(), current.end()), multiSelect, true);
    } else {
        // An empty name is passed as none, so that the sheet sees one case for a nameless item.
        const std::optional<QString> name = state.itemDraft.name;
        chosen = SelectLabelsSheetAction(this, type, current, multiSelect, name && !name->isEmpty() ? name : std::nullopt, true, std::nullopt, true)
                     .show();
    }
    // Applied even when the form has gone meanwhile: the state outlives it (not its container).
    foundation::onSettled(chosen, container->lifetime(), [container, type](const std::optional<QStringList> &ids) {
        // None means closed without choosing and changes nothing, while an empty list is a choice:
        // for a location or a type, first becomes nullopt and clears it. A list of a and b would
        // store a as the location, but both as tags.
        if (!ids)
            return;
        auto &notifier = container->notifier(itemCreationStateProvider);
        const std::optional<QString> first = ids->isEmpty() ? std::nullopt : std::optional<QString>(ids->first());
        if (type == LabelType::location)
            notifier.updatemItemLocationId(first);
        else if (type == LabelType::type)
            notifier.updatemItemTypeId(first);
        else
            notifier.updateTagIds(*ids);
    });
}

void CreateItemsPageBodySliver::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows stop here, so a form that is hidden and shown again does not ask for new ids.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // A form restored from the settings gets fresh suggestions for its name.
    const QPointer<CreateItemsPageBodySliver> self(this);
    // Waits for the event loop, so the state changes after the show has been handled, not in the
    // middle of it. Both the context object and self stop the call if the form is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            ProviderScope::of(self).notifier(itemCreationStateProvider).regenerateItemIds();
    });
}

} // namespace tovrik
