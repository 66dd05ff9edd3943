/*
 * Converts one stream subscription between the extension's JSON and the struct. Parsing stops at
 * the first required member that is missing or mistyped, so a caller gets a whole subscription or
 * an exception, while writing puts out the full set of members whether or not they were present
 * when parsed.
 */
#include "replivo/sync/core_active_stream_subscription.h"

#include "replivo/sync/json_fields.h"

#include <stdexcept>

namespace replivo {

using namespace json_fields;
using foundation::OrderedJson;

CoreActiveStreamSubscription CoreActiveStreamSubscription::fromJson(const OrderedJson &json)
{
    CoreActiveStreamSubscription subscription;
    subscription.name = requiredString(json, "name");
    // An explicit null counts as absent, because toJson writes null for missing parameters.
    if (json.contains("parameters") && !json["parameters"].is_null()) {
        subscription.parameters = requiredObject(json, "parameters");
    }
    // A missing priority takes the member's own default, and toJson then writes that number out,
    // so the absence does not survive a round trip.
    subscription.priority = optionalInt(json, "priority").value_or(2147483647);
    const OrderedJson &progress = requiredObject(json, "progress");
    // Filled by position as total, then downloaded; both are qint64, so swapping them would still
    // compile.
    subscription.progress = {requiredInt(progress, "total"), requiredInt(progress, "downloaded")};
    subscription.active = requiredBool(json, "active");
    subscription.isDefault = requiredBool(json, "is_default");
    subscription.hasExplicitSubscription = requiredBool(json, "has_explicit_subscription");
    subscription.expiresAt = optionalSeconds(json, "expires_at");
    subscription.lastSyncedAt = optionalSeconds(json, "last_synced_at");
    return subscription;
}

OrderedJson CoreActiveStreamSubscription::toJson() const
{
    return OrderedJson{{"name", name},
                       {"parameters", parameters ? *parameters : OrderedJson()},
                       {"priority", priority},
                       {"progress", {{"total", progress.total}, {"downloaded", progress.downloaded}}},
                       {"active", active},
                       {"is_default", isDefault},
                       {"has_explicit_subscription", hasExplicitSubscription},
                       {"expires_at", secondsJson(expiresAt)},
                       {"last_synced_at", secondsJson(lastSyncedAt)}};
}

} // namespace replivo
