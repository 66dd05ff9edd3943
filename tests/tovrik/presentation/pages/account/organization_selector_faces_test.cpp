/*
 * Checks which face the organization selector gets in the sidebar and in the top bar for a given
 * sync state, active organization and run of failed uploads. A table row holds the inputs and two
 * expected strings; described() flattens a SelectorFace into such a string, with tapName() naming
 * its tap, so one comparison covers texts and tap together. What the string can't carry, the look
 * and the warning flag, is compared separately. The last test checks the width limit on both sides
 * of its steps.
 */
#include "tovrik/presentation/components/organizations/organization_selector_faces.h"

#include "../../app_texts.h"

#include "tovrik/domain/errors/repository_error.h"
#include "tovrik_ui/screen/failure_presenter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tovrik;

namespace {

using Look = SelectorFace::Look;

// Rows are filled by position, so a field added or moved here shifts the values in the table
// below. The name is printed when a comparison fails and takes no part in it.
struct SelectorCase {
    const char *name;
    SyncStateValue sync;
    ActiveOrganizationValue active;
    // "title / subtitle / tap" as the sidebar shows them, then the top bar's "title / tap".
    QString sidebar;
    QString topBar;
};

QString tapName(SelectorTap tap)
{
    switch (tap) {
    case SelectorTap::none: return "none";
    case SelectorTap::retrySync: return "retry sync";
    case SelectorTap::reloadOrganization: return "reload";
    case SelectorTap::signIn: return "sign in";
    case SelectorTap::chooseOrganization: return "choose";
    }
    // Reached when the value matches none of the cases above; the string then ends in a bare " /
    // ", which no expected text does.
    return {};
}

QString described(const SelectorFace &face, bool withSubtitle)
{
    // A spinner returns before its texts and tap are read, so a row expecting "spinner" says
    // nothing about what a tap does there.
    if (face.look == Look::spinner)
        return "spinner";
    if (face.look == Look::organizationSpinner)
        return "large spinner";
    const auto &texts = testsupport::appTexts();
    QString shown = face.title.resolve(texts);
    // Left out for the top bar, whose expected strings therefore have two parts instead of three.
    if (withSubtitle)
        shown += " / " + face.subtitle.resolve(texts);
    return shown + " / " + tapName(face.tap);
}

Organization home()
{
    Organization organization;
    organization.id = "org-1";
    organization.name = "Greenfield School";
    return organization;
}

TEST(OrganizationSelectorFaces, EachStateShowsItsTitleAndTap)
{
    const auto synced = SyncStateValue::data(SyncStateSynced{"u1", {}});
    const auto loaded = ActiveOrganizationValue::data(home());
    // A plain exception and a wrapped repository error. The sidebar shows both as "Error / Tap to
    // retry / reload", while the top bar tells them apart: "Unknown error" against the text for an
    // organization that was not found.
    const auto failure = std::make_exception_ptr(std::runtime_error("disk I/O error"));
    const auto notFound = tovrik_ui::FailurePresenter::wrap(RepositoryErrorPtr(std::make_shared<OrganizationNotFoundError>()));
    // The sync state is weighed before the organization: the first five rows pass a loaded
    // organization, yet none of them expects its name. From "synced" on, the organization's own
    // value decides the face. The "local only" row is the one where the title agrees in both
    // places but the tap differs, sign in against choose.
    const SelectorCase cases[] = {
        {"sync loading", SyncStateValue::loading(), loaded, "spinner", "spinner"},
        {"sync failed", SyncStateValue::error(failure), loaded, "Error / Tap to retry / retry sync", "Error / retry sync"},
        {"migrating", SyncStateValue::data(SyncStateMigrating{"org-1", "u1"}), loaded, "Migrating Local Data / Please wait... / none",
         "Migrating Local Data / none"},
        {"session expired", SyncStateValue::data(SyncStateSessionExpired{"u1", std::nullopt}), loaded,
         "Session Expired / Log in to sync / sign in", "Log In / sign in"},
        {"local only", SyncStateValue::data(SyncStateLocalOnly{}), loaded, "Local Only / Log in to sync / sign in", "Local Only / choose"},
        {"synced", synced, loaded, "Greenfield School / Organization / choose", "Greenfield School / choose"},
        {"sync error still shows the organisation", SyncStateValue::data(SyncStateSyncError{"u1", "offline", true}), loaded,
         "Greenfield School / Organization / choose", "Greenfield School / choose"},
        {"connecting, no organisation", SyncStateValue::data(SyncStateConnecting{"u1"}), ActiveOrganizationValue::data(std::nullopt),
         "No Organization / Organization / choose", "No Organization / choose"},
        {"organisation loading", synced, ActiveOrganizationValue::loading(), "spinner", "large spinner"},
        {"organisation failed unexpectedly", synced, ActiveOrganizationValue::error(failure), "Error / Tap to retry / reload",
         "Unknown error / none"},
        {"organisation failed", synced, ActiveOrganizationValue::error(notFound), "Error / Tap to retry / reload",
         "Organization Not Found: Requested organization doesn't exist in database / none"},
    };
    for (const SelectorCase &c : cases) {
        EXPECT_EQ(described(sidebarSelectorFace(c.sync, c.active), true), c.sidebar) << c.name;
        EXPECT_EQ(described(topBarSelectorFace(c.sync, c.active), false), c.topBar) << c.name;
    }
    // The look of a face that is not a spinner is lost in described(), so the failure and the
    // loaded organization are compared here by their look.
    EXPECT_EQ(topBarSelectorFace(synced, ActiveOrganizationValue::error(failure)).look, Look::failureText);
    EXPECT_EQ(topBarSelectorFace(synced, loaded).look, Look::organization);
}

// From the second failed upload in a row until one goes through, the organisation carries the
// reason its changes are not being sent; states without an organisation button stay as they are.
TEST(OrganizationSelectorFaces, UploadsThatKeepFailingShowTheirReasonUnderTheOrganization)
{
    const auto synced = SyncStateValue::data(SyncStateSynced{"u1", {}});
    const auto loaded = ActiveOrganizationValue::data(home());
    // The number in the first field is the count of failures in a row: 1 still gives the plain
    // subtitle, 2 gives the reason and the warning. The last row has 2 as well, but an expired
    // session has no organization to carry the warning, so its text and flag stay unchanged.
    const struct {
        UploadFailures uploads;
        SyncStateValue sync;
        QString sidebar;
        bool warning;
    } cases[] = {
        {{0, ""}, synced, "Greenfield School / Organization / choose", false},
        {{1, "HTTP 400"}, synced, "Greenfield School / Organization / choose", false},
        {{2, "HTTP 400"}, synced, "Greenfield School / Changes are not being sent (HTTP 400). Trying again. / choose", true},
        {{12, "busy"}, SyncStateValue::data(SyncStateSyncError{"u1", "busy", true}),
         "Greenfield School / Changes are not being sent (busy). Trying again. / choose", true},
        {{2, "HTTP 400"}, SyncStateValue::data(SyncStateSessionExpired{"u1", std::nullopt}), "Session Expired / Log in to sync / sign in", false},
    };
    for (const auto &c : cases) {
        const SelectorFace sidebar = sidebarSelectorFace(c.sync, loaded, c.uploads);
        EXPECT_EQ(described(sidebar, true), c.sidebar);
        EXPECT_EQ(sidebar.warning, c.warning) << c.sidebar.toStdString();
        // The top bar shows no subtitle, so the flag is what it has to agree on with the sidebar.
        EXPECT_EQ(topBarSelectorFace(c.sync, loaded, c.uploads).warning, c.warning) << c.sidebar.toStdString();
    }
}

TEST(OrganizationSelectorFaces, TheTopBarWidthFollowsTheWindow)
{
    // The pairs sit on both sides of a step: 299 still gives 64 and 300 already gives 96, so a
    // comparison that is off by one fails here.
    const QList<QPair<int, int>> widths{{299, 64}, {300, 96}, {399, 96}, {400, 128}, {599, 128}, {600, 192}};
    for (const auto &[window, expected] : widths)
        EXPECT_EQ(organizationSelectorMaxWidth(window), expected) << window;
}

} // namespace
