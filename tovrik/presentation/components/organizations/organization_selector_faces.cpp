/*
 * Works out what the organisation selectors show and what a tap means, as plain values without
 * widgets or providers. The sync state is judged first: its error, its loading and its special
 * states each give a face of their own. Any other state passes on to the active organisation,
 * which is judged in the same order, error, loading, value, and only then do failing uploads
 * count.
 */
#include "tovrik/presentation/components/organizations/organization_selector_faces.h"

#include "tovrik/presentation/extensions/failure_text.h"
#include "tovrik/presentation/localised.h"

namespace tovrik {

namespace {

using Look = SelectorFace::Look;

// The defaults of SelectorFace are what is wanted: spinner look, no texts, no tap.
SelectorFace selectorSpinner()
{
    return SelectorFace{};
}

// The reason is copied into the function, so the text can be produced later, in the language then
// current, without `uploads` still being there.
tovrik_ui::UiText failingUploads(const UploadFailures &uploads)
{
    return localised([reason = uploads.reason](const Translations &t) { return t.uploadsFailingReason(reason); });
}

// The active organisation as the sidebar's button.
SelectorFace sidebarOrganizationFace(const ActiveOrganizationValue &active, const UploadFailures &uploads)
{
    // The error is tested before loading, so a value that reports both shows the error. The next
    // test also covers a missing value, which requireValue below relies on.
    if (active.hasError())
        return {Look::button, localised(&Translations::errorTitle), localised(&Translations::tapToRetry), SelectorTap::reloadOrganization};
    if (active.isLoading() || !active.hasValue())
        return selectorSpinner();
    const std::optional<Organization> &organization = active.requireValue();
    // A loaded but empty value is not an error: it means that no organisation is chosen. It gets
    // its own title and the same tap, so one can be chosen.
    const tovrik_ui::UiText title = organization ? tovrik_ui::UiText(organization->name) : localised(&Translations::noOrganization);
    if (uploads.keepsFailing())
        return {Look::button, title, failingUploads(uploads), SelectorTap::chooseOrganization, true};
    return {Look::button, title, localised(&Translations::organization), SelectorTap::chooseOrganization};
}

SelectorFace topBarOrganizationFace(const ActiveOrganizationValue &active, const UploadFailures &uploads)
{
    // Unlike in the sidebar, a failure here has no tap; it is only a line of text.
    if (active.hasError())
        return {Look::failureText, failureText(active.failure()), {}, SelectorTap::none};
    if (active.isLoading() || !active.hasValue())
        return {Look::organizationSpinner, {}, {}, SelectorTap::none};
    const std::optional<Organization> &organization = active.requireValue();
    const tovrik_ui::UiText title = organization ? tovrik_ui::UiText(organization->name) : localised(&Translations::noOrganization);
    if (uploads.keepsFailing())
        return {Look::organization, title, failingUploads(uploads), SelectorTap::chooseOrganization, true};
    return {Look::organization, title, {}, SelectorTap::chooseOrganization};
}

} // namespace

SelectorFace sidebarSelectorFace(const SyncStateValue &syncState, const ActiveOrganizationValue &active, const UploadFailures &uploads)
{
    if (syncState.hasError())
        return {Look::button, localised(&Translations::errorTitle), localised(&Translations::tapToRetry), SelectorTap::retrySync};
    if (syncState.isLoading() || !syncState.hasValue())
        return selectorSpinner();
    // From here a value is certain. The three states below have nothing to do with an
    // organisation, so they return before `active` is looked at.
    const SyncState &state = syncState.requireValue();
    if (std::holds_alternative<SyncStateMigrating>(state))
        return {Look::button, localised(&Translations::migratingLocalData), localised(&Translations::pleaseWait), SelectorTap::none};
    if (std::holds_alternative<SyncStateSessionExpired>(state))
        return {Look::button, localised(&Translations::sessionExpired), localised(&Translations::loginToSync), SelectorTap::signIn};
    if (std::holds_alternative<SyncStateLocalOnly>(state))
        return {Look::button, localised(&Translations::localOnly), localised(&Translations::loginToSync), SelectorTap::signIn};
    return sidebarOrganizationFace(active, uploads);
}

SelectorFace topBarSelectorFace(const SyncStateValue &syncState, const ActiveOrganizationValue &active, const UploadFailures &uploads)
{
    if (syncState.hasError())
        return {Look::button, localised(&Translations::errorTitle), {}, SelectorTap::retrySync};
    if (syncState.isLoading() || !syncState.hasValue())
        return selectorSpinner();
    const SyncState &state = syncState.requireValue();
    if (std::holds_alternative<SyncStateLocalOnly>(state))
        return {Look::button, localised(&Translations::localOnly), {}, SelectorTap::chooseOrganization};
    if (std::holds_alternative<SyncStateMigrating>(state))
        return {Look::button, localised(&Translations::migratingLocalData), {}, SelectorTap::none};
    if (std::holds_alternative<SyncStateSessionExpired>(state))
        return {Look::button, localised(&Translations::login), {}, SelectorTap::signIn};
    return topBarOrganizationFace(active, uploads);
}

// Each limit belongs to the wider step: a window of 399 gives 96, one of 400 gives 128, and from
// 600 on the result stays at 192.
int organizationSelectorMaxWidth(int windowWidth)
{
    if (windowWidth < 300)
        return 64;
    if (windowWidth < 400)
        return 64 + 32;
    if (windowWidth < 600)
        return 64 + 64;
    return 64 + 128;
}

} // namespace tovrik
