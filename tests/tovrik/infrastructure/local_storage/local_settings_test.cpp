/*
 * Checks LocalSettings as a plain value: how it compares, hashes, copies and turns into text and
 * JSON. The tests work from two ends, the default record and fullSettings(), so absent and filled
 * fields are both seen. No store or file takes part.
 */
#include "settings_samples.h"

#include <gtest/gtest.h>

using namespace tovrik;
using namespace settings_samples;

namespace {

TEST(LocalSettingsTest, EqualityAndHashCoverEveryFieldByValue)
{
    const LocalSettings explicitDefaults{
        .showSharedInstanceTypeView = InstancesTypeViewMode::condensed,
        .showUniqueInstanceTypeView = InstancesTypeViewMode::condensed,
        .themeMode = AppThemeMode::system,
        .localOrganizationDoesVerification = std::nullopt,
    };
    EXPECT_EQ(LocalSettings{}, explicitDefaults);
    EXPECT_EQ(qHash(LocalSettings{}), qHash(explicitDefaults));
    EXPECT_EQ(fullSettings(), fullSettings());
    // Each call builds its own record, so equal hashes must come from the contents and not from a
    // shared object.
    EXPECT_EQ(qHash(fullSettings()), qHash(fullSettings()));

    LocalSettings otherFilter = fullSettings();
    // The filter sits inside the settings, so the change takes two copies: one of the filter, then
    // one of the settings holding it.
    otherFilter = otherFilter.copyWith({.itemsFilter = otherFilter.itemsFilter->copyWith({.showAll = false})});
    EXPECT_NE(otherFilter, fullSettings()) << "one inner field of a nested record";

    EXPECT_NE(LocalSettings{}, LocalSettings{.localOrganizationDoesVerification = false}) << "absent is not false";
    EXPECT_NE(LocalSettings{}, LocalSettings{.locale = QString()}) << "absent is not the empty text";
}

TEST(LocalSettingsTest, ACopyChangesOnlyTheFieldsNamed)
{
    const LocalSettings full = fullSettings();
    // The sample has this flag set, so false is a real change. Setting it back must give a record
    // equal to the first, which shows that the other fields were carried over.
    const LocalSettings copy = full.copyWith({.hasSkippedFeatureTour = false});
    EXPECT_FALSE(copy.hasSkippedFeatureTour);
    EXPECT_EQ(copy.copyWith({.hasSkippedFeatureTour = true}), full);

    // Naming a field with nullopt clears it, while a field left out keeps its value. copyWith has
    // to tell these two cases apart.
    const LocalSettings cleared = full.copyWith({.locale = std::nullopt, .session = std::nullopt});
    EXPECT_FALSE(cleared.session.has_value());
    EXPECT_FALSE(cleared.locale.has_value());
    EXPECT_EQ(cleared.itemsFilter, full.itemsFilter);
}

TEST(LocalSettingsTest, TheTextFormShowsNoSecretAndNoPersonalData)
{
    const QString text = fullSettings().toString();
    EXPECT_TRUE(text.startsWith("LocalSettings(deviceId: device-9, currentOrganizationId: o1, currentUserId: u1, "));
    // A token that is present prints as ***, an absent one as null, so the text still tells
    // whether there is one.
    EXPECT_TRUE(text.endsWith(", lastSentFcmToken: ***)"));
    EXPECT_TRUE(text.contains("themeMode: AppThemeMode.dark"));
    EXPECT_TRUE(text.contains("showSharedInstanceTypeView: InstancesTypeViewMode.all"));
    EXPECT_TRUE(text.contains("localOrganizationDoesVerification: false"));
    EXPECT_TRUE(text.contains("session: Session(id: s1, "));
    EXPECT_TRUE(text.contains("userId: u1"));
    for (const char *secret : {"secret-session-token-123", "push-token-456", "eva@example.org", "Nováková", "10.0.0.7"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret;

    const QString empty = LocalSettings{}.toString();
    EXPECT_TRUE(empty.contains("currentUserEmail: null, currentUserName: null"));
    EXPECT_TRUE(empty.contains("session: null"));
    EXPECT_TRUE(empty.endsWith("lastSentFcmToken: null)"));
}

TEST(LocalSettingsTest, TheJsonFormHasOneKeyPerFieldInDeclarationOrder)
{
    const Json json = fullSettings().toJson();
    QStringList keys;
    for (const auto &item : json.items())
        keys.append(QString::fromStdString(item.key()));
    QStringList expected;
    for (const char *name : LocalSettings::fieldNames)
        expected.append(QString::fromLatin1(name));
    // The lists compare in order, so a JSON object that sorted its keys would fail: deviceId comes
    // before currentOrganizationId.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["themeMode"], "dark");
    EXPECT_EQ(json["showUniqueInstanceTypeView"], "all");
    EXPECT_TRUE(LocalSettings{}.toJson()["session"].is_null());
    EXPECT_EQ(LocalSettings{}.toJson()["showSharedInstanceTypeView"], "condensed");
}

} // namespace
