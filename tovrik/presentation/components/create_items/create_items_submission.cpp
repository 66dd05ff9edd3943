/*
 * Turns a filled form into created items. handleCreate waits for a pending regeneration, copies
 * the creation state and lets refuse check it; a refused form stays open with its error bars.
 * Otherwise the form closes first, and after createAfterCloseMs create runs the use case on that
 * copy, so nothing after the closing depends on the form. The outcome is shown on the root
 * feedback view, and success also resets the creation state.
 */
#include "tovrik/presentation/components/create_items/create_items_submission.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/application/services/local_settings_n.h"
#include "tovrik/application/services/organization_state_providers.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/presentation/components/create_items/creation_flash_bar_details.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/providers/form_state.h"
#include "tovrik/presentation/providers/item_creation_state_providers.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/screen/provider_scope.h"

#include "foundation/futures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

using Container = foundation::ProviderContainer;

// What the success bar tells, remembered before the form closes.
struct Remembered {
    // Copies, because reportSuccess resets the creation state before it builds the bar from these.
    QString name;
    std::optional<QString> locationId;
    std::optional<QString> typeId;
    QStringList tagIds;
};

qint64 piecesOf(const QList<Item> &items)
{
    // Adds up the counts, not the items: two items with counts 3 and 5 give 8 pieces, an empty
    // list 0.
    qint64 pieces = 0;
    for (const Item &item : items)
        pieces += item.count;
    return pieces;
}

// The form is refused: every reason as its own error bar, in order, and the field errors shown.
// True when it was refused.
bool refuse(QWidget *form, Container &container, const ItemCreationState &state, bool hasOrganization)
{
    const ItemCreationValidationState validation = container.read(itemCreationValidationProvider);
    const ItemCreationUIStateData ui = container.read(itemCreationUIStateProvider);
    const bool missingCode = !state.hasEveryCode();
    const bool pastExpiration = state.itemDraft.hasPastExpirationDate(*container.read(clockProvider));
    // The form passes only when the validation, the organisation and the codes are all in order.
    // The bars below do not stop at the first problem, so one refusal can show several.
    if (validation.isValid && hasOrganization && !missingCode)
        return false;
    if (ui.uniquenessError)
        CFlashBarExtension::showCErrorBar(form, UiText(*ui.uniquenessError));
    if (ui.duplicatesError)
        CFlashBarExtension::showCErrorBar(form, UiText(*ui.duplicatesError));
    if (!ui.nameIsNotEmpty)
        CFlashBarExtension::showCErrorBar(form, localised(&Translations::validationItemNameRequired));
    if (pastExpiration)
        CFlashBarExtension::showCErrorBar(form, localised(&Translations::validationExpirationDateInvalid));
    // A missing code is reported only once there is a name: a form with neither gets the name bar,
    // not both.
    if (missingCode && ui.nameIsNotEmpty)
        CFlashBarExtension::showCErrorBar(form, localised(&Translations::validationItemIdRequired));
    if (!hasOrganization)
        CFlashBarExtension::showCErrorBar(form, localised(&Translations::pleaseSelectAnOrganization));
    // Fields that listen to formStateProvider, such as the name, can show their own errors from
    // here on.
    container.notifier(formStateProvider).markSubmitted();
    return true;
}

void reportSuccess(Container *container, const QList<Item> &items, const Remembered &remembered)
{
    // Reset here, not on closing, so a failed creation leaves the entered values in the state.
    container->notifier(itemCreationStateProvider).reset();
    container->notifier(createItemsScrollOffsetProvider).reset();
    container->read(audioFacadeProvider)->play(AudioClip::confirmation);
    container->read(hapticsFacadeProvider)->success();
    buildCreationFlashBarDetails(*container, piecesOf(items), remembered.locationId, remembered.tagIds, remembered.typeId)
        .then(foundation::mainThreadContext(), [container, remembered](const QList<CFlashBarDetail> &details) {
            // Looked up once the details are ready, as the root view may have changed or gone
            // while they were being gathered.
            QWidget *root = container->read(rootFeedbackViewProvider)();
            if (!root)
                return;
            // After the next frame, so the bar lands on the screen the form has uncovered.
            const QPointer<QWidget> guard(root);
            QTimer::singleShot(0, root, [guard, details, remembered] {
                if (!guard)
                    return;
                // Without details a plain bar is shown, with the name as its text, or the created
                // text when the name is empty.
                if (!details.isEmpty())
                    CFlashBarExtension::showCSuccessBarRich(guard, details, localised(&Translations::created), UiText(remembered.name));
                else
                    CFlashBarExtension::showCSuccessBar(guard, remembered.name.isEmpty() ? localised(&Translations::created) : UiText(remembered.name),
                                                        {}, {}, localised(&Translations::created));
            });
        });
}

void create(Container *container, const ItemCreationState &state, const Remembered &remembered)
{
    container->read(createItemsFromCreationStateProvider)
        ->call(state)
        .run()
        .then(foundation::mainThreadContext(), [container, remembered](const foundation::Either<RepositoryErrorPtr, QList<Item>> &result) {
            QWidget *root = container->read(rootFeedbackViewProvider)();
            if (!root)
                return;
            if (result.isLeft()) {
                const RepositoryErrorPtr error = result.left();
                CFlashBarExtension::showCErrorBar(root, localised([error](const Translations &t) { return error->errorMessage(t).title(); }));
                container->read(audioFacadeProvider)->play(AudioClip::invalid);
                container->read(hapticsFacadeProvider)->error();
                return;
            }
            // A success without items shows nothing and leaves the creation state as it is.
            if (!result.right().isEmpty())
                reportSuccess(container, result.right(), remembered);
        });
}

} // namespace

void handleCreate(QWidget *form, const std::function<void()> &onClose)
{
    Container *container = &ProviderScope::of(form);
    const QPointer<QWidget> guard(form);
    // Waits first, so that the codes checked in refuse and passed on to create are read from the
    // state only after a pending regeneration has settled.
    container->notifier(itemCreationStateProvider)
        .settlePendingRegeneration()
        .then(foundation::mainThreadContext(), [container, guard, onClose] {
            if (!guard)
                return;
            const ItemCreationState state = container->read(itemCreationStateProvider);
            const bool localOnly = !container->read(localSettingsNProvider).isSyncEnabled;
            // Without sync no organisation is needed. Otherwise a provider with no value yet and
            // one whose value is none both count as no organisation; value_or flattens the two
            // levels of optional.
            const bool hasOrganization =
                localOnly || container->read(activeOrganizationProvider).valueOrNull().value_or(std::nullopt).has_value();
            if (refuse(guard, *container, state, hasOrganization))
                return;
            const Remembered remembered{state.itemDraft.name.value_or(QString()), state.itemDraft.locationId, state.itemDraft.typeId, state.tagIds};
            if (onClose) {
                onClose();
            } else if (const AppRouterPtr router = container->read(routerProvider)) {
                router->pop();
            }
            // The timer's context is the application, not the form, which closing may have
            // destroyed. The state and the remembered values are captured by value for the same
            // reason.
            AnimationClock::current()->singleShot(createAfterCloseMs, QCoreApplication::instance(),
                                                  [container, state, remembered] { create(container, state, remembered); });
        });
}

} // namespace tovrik
