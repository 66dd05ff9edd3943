/*
 * Plays the organisation endpoints and the upload endpoint of a backend for one signed-in account.
 * serve() routes POST paths to methods that take the mutex, check the request in a fixed order and
 * answer with a Reply. Accepted organisation changes go through the put helpers, which write the
 * maps here and the organisation's bucket in the sync store together. Uploads go to the store
 * alone and leave the maps as they are. The helpers take no lock themselves and rely on the caller
 * holding it. When the account joins an organisation, its set of streamed buckets is worked out
 * again from the members.
 */
#include "support/fake_services/fake_organizations.h"

#include "support/backend/fake_backend.h"
#include "support/sync_service/sync_service_store.h"

#include <QDateTime>

namespace testsupport {

namespace {

using Json = nlohmann::json;
using Reply = FakeOrganizations::Reply;

// Negative days give a past time. accept() reads this text back with the same ISO format to decide
// whether an invitation has expired.
std::string isoInDays(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODateWithMs).toStdString();
}

Reply refusal(int status, const char *code, const char *message)
{
    return {status, {{"code", code}, {"message", message}}};
}

std::string textIn(const Json &body, const char *key)
{
    // A missing key, a value that is not a string and a body that is not an object all give "", so
    // callers test for empty only. contains() comes first because reading a missing key of a const
    // object is undefined.
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

Json userRow(const std::string &name, const std::string &email)
{
    return {{"name", name}, {"email", email}, {"emailVerified", true}, {"image", nullptr},
            {"createdAt", "2026-01-05T08:00:00.000Z"}, {"updatedAt", "2026-01-05T08:00:00.000Z"}};
}

Json organizationRow(const std::string &name, const std::string &slug, bool isDefault, bool doesVerification)
{
    const std::string now = isoInDays(0);
    return {{"name", name}, {"slug", slug}, {"logo", nullptr}, {"metadata", nullptr}, {"isDefault", isDefault},
            {"doesVerification", doesVerification}, {"createdAt", now}, {"updatedAt", now}};
}

// Made `age` days ago; every invitation lasts two days.
Json invitationRow(const std::string &organizationId, const std::string &email, const std::string &role, int age,
                   const std::string &inviterId)
{
    // An age of 0 expires in 2 days and an age of 1 in 1 day; an age of 4 gives 2 - 4 = -2, an
    // invitation that ran out two days ago but still says "pending".
    return {{"organizationId", organizationId}, {"email", email}, {"role", role}, {"status", "pending"},
            {"expiresAt", isoInDays(2 - age)}, {"createdAt", isoInDays(-age)}, {"inviterId", inviterId}};
}

// The backend's member rules: nobody acts on an owner, an admin only on members.
bool mayActOn(const std::string &callerRole, const std::string &targetRole)
{
    // Tested before the caller's role, so an owner cannot act on themselves either. A caller
    // outside the organisation has the role "" and fails both tests below.
    if (targetRole == "owner")
        return false;
    return callerRole == "owner" || (callerRole == "admin" && targetRole == "member");
}

} // namespace

FakeOrganizations::FakeOrganizations(SyncServiceStore &store, std::string userId) : m_store(store), m_userId(std::move(userId))
{
    // Users are put before members because putMember() copies the user's row into the bucket. With
    // no members yet, these putUser() calls reach only the map.
    QMutexLocker lock(&m_mutex);
    putUser(m_userId, userRow("Jan", "jan@example.com"));
    putUser("user-eva", userRow("Eva Dvořáková", "eva@example.com"));
    putUser("user-petr", userRow("Petr Novák", "petr@example.com"));
    putUser("user-lucie", userRow("Lucie Horáková", "lucie@example.com"));

    m_defaultOrganizationId = "org-default";
    putOrganization(m_defaultOrganizationId, organizationRow("Jan's things", "jan-things", true, false));
    putMember("member-default", {m_defaultOrganizationId, m_userId, "owner", isoInDays(-30)});

    putOrganization("org-school", organizationRow("Riverside School", "riverside-school", false, true));
    putMember("member-school-jan", {"org-school", m_userId, "owner", isoInDays(-20)});
    putMember("member-school-eva", {"org-school", "user-eva", "admin", isoInDays(-19)});
    putMember("member-school-petr", {"org-school", "user-petr", "member", isoInDays(-3)});
    putInvitation("invite-school-anna", invitationRow("org-school", "anna@example.com", "member", 1, m_userId));
    // Four days old and so already expired: accepting it is refused, and as it is still pending,
    // so is inviting the same address again.
    putInvitation("invite-school-tomas", invitationRow("org-school", "tomas@example.com", "admin", 4, "user-eva"));

    putOrganization("org-farm", organizationRow("Hill Farm", "hill-farm", false, false));
    putMember("member-farm-lucie", {"org-farm", "user-lucie", "owner", isoInDays(-60)});
    // The account is no member of this organisation until it accepts, so at first it streams only
    // the buckets of the default organisation and the school.
    putInvitation(knownInvitationId, invitationRow("org-farm", "jan@example.com", "member", 0, "user-lucie"));
    streamBucketsOfAccount();
}

void FakeOrganizations::serve(FakeBackend &backend)
{
    // The handlers keep a plain `this`, so this object must outlive the requests the backend still
    // answers.
    const auto route = [this, &backend](const char *path, Reply (FakeOrganizations::*method)(const Json &)) {
        backend.handle("POST", QString::fromLatin1(path), [this, method](const RecordedRequest &request) {
            // With exceptions off, a body that is not JSON becomes a discarded value, which is not
            // an object; the methods then refuse it or find their fields empty.
            const Json body = Json::parse(request.body.toStdString(), nullptr, false);
            const Reply reply = (this->*method)(body);
            ServerAnswer answer = ServerAnswer::json(reply.status, reply.body);
            // The server waits after the method has returned and released the mutex, so a held
            // upload does not block other requests.
            answer.headDelay = reply.held;
            return answer;
        });
    };
    route("/auth/organization/create", &FakeOrganizations::create);
    route("/auth/organization/update", &FakeOrganizations::update);
    route("/auth/organization/invite-member", &FakeOrganizations::invite);
    route("/auth/organization/accept-invitation", &FakeOrganizations::accept);
    route("/auth/organization/remove-member", &FakeOrganizations::removeMember);
    route("/auth/organization/update-member-role", &FakeOrganizations::changeRole);
    route("/api/organization/transfer-ownership", &FakeOrganizations::transfer);
    route("/data", &FakeOrganizations::upload);
    route("/fake/refuse-uploads", &FakeOrganizations::refuseUploads);
    route("/fake/hold-uploads", &FakeOrganizations::holdUploads);
}

void FakeOrganizations::setAccount(const QString &name, const QString &email)
{
    QMutexLocker lock(&m_mutex);
    putUser(m_userId, userRow(name.toStdString(), email.toStdString()));
    // The invitation follows the account's new address and keeps its other fields, including the
    // status. The reference already changes the map; putInvitation() is needed to bring the change
    // to the store.
    Json &invitation = m_invitations[knownInvitationId];
    invitation["email"] = email.toStdString();
    putInvitation(knownInvitationId, invitation);
}

QString FakeOrganizations::defaultOrganizationId() const
{
    QMutexLocker lock(&m_mutex);
    return QString::fromStdString(m_defaultOrganizationId);
}

Reply FakeOrganizations::create(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string name = textIn(request, "name");
    const std::string slug = textIn(request, "slug");
    if (name.empty() || slug.empty())
        return refusal(400, "VALIDATION_ERROR", "Name and slug are required");
    // Slugs are unique over all organisations, also those the account is not in: "hill-farm" is
    // refused although it belongs to someone else.
    for (const auto &[id, row] : m_organizations)
        if (row.value("slug", "") == slug)
            return refusal(400, "ORGANIZATION_SLUG_ALREADY_TAKEN", "Organization slug already taken");
    // Organisations, invitations and members draw on one counter, so a number is not used twice
    // even across the kinds.
    const std::string id = "org-new-" + std::to_string(m_nextId++);
    // value() throws on anything but an object; the name found above proves that the request is
    // one.
    putOrganization(id, organizationRow(name, slug, false, request.value("doesVerification", false)));
    putMember("member-" + id, {id, m_userId, "owner", isoInDays(0)});
    // Must follow putMember(), since the buckets are worked out from the members.
    streamBucketsOfAccount();
    return {200, organizationAnswer(id)};
}

Reply FakeOrganizations::update(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string id = textIn(request, "organizationId");
    if (!m_organizations.contains(id))
        return refusal(404, "ORGANIZATION_NOT_FOUND", "Organization not found");
    // An admin is refused here too. An unknown organisation was answered with 404 before this, so
    // 403 means that it exists.
    if (roleOfAccount(id) != "owner")
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_ORGANIZATION", "You are not allowed to update this organization");
    const Json data = request.value("data", Json::object());
    // Changed as a copy and put back whole. Only the name and doesVerification are taken over;
    // other keys, or values of the wrong type, are ignored, yet updatedAt still moves.
    Json row = m_organizations[id];
    if (data.contains("name") && data["name"].is_string())
        row["name"] = data["name"];
    if (data.contains("doesVerification") && data["doesVerification"].is_boolean())
        row["doesVerification"] = data["doesVerification"];
    row["updatedAt"] = isoInDays(0);
    putOrganization(id, row);
    return {200, organizationAnswer(id)};
}

Reply FakeOrganizations::invite(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string organizationId = textIn(request, "organizationId");
    const std::string email = textIn(request, "email");
    const std::string role = textIn(request, "role");
    // Also keeps the lookup by operator[] further down from adding an empty organisation under an
    // unknown id.
    if (!m_organizations.contains(organizationId))
        return refusal(404, "ORGANIZATION_NOT_FOUND", "Organization not found");
    const std::string callerRole = roleOfAccount(organizationId);
    if (callerRole != "owner" && callerRole != "admin")
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_INVITE_USERS_TO_THIS_ORGANIZATION", "You are not allowed to invite users");
    if (m_organizations[organizationId].value("isDefault", false))
        return refusal(400, "CANNOT_INVITE_TO_DEFAULT_ORGANIZATION", "Cannot invite to the default organization");
    if (email.find('@') == std::string::npos)
        return refusal(400, "INVALID_EMAIL", "Invalid email");
    if (role != "admin" && role != "member")
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_INVITE_USER_WITH_THIS_ROLE", "You are not allowed to invite with this role");
    for (const auto &[id, member] : m_members)
        if (member.organizationId == organizationId && m_users[member.userId].value("email", "") == email)
            return refusal(400, "USER_IS_ALREADY_A_MEMBER_OF_THIS_ORGANIZATION", "User is already a member");
    // Only a pending invitation blocks a new one; an accepted one does not. The expiry time is not
    // looked at here.
    for (const auto &[id, invitation] : m_invitations)
        if (invitation.value("organizationId", "") == organizationId && invitation.value("email", "") == email
            && invitation.value("status", "") == "pending")
            return refusal(400, "USER_IS_ALREADY_INVITED_TO_THIS_ORGANIZATION", "User is already invited");
    const std::string id = "invite-" + std::to_string(m_nextId++);
    const Json row = invitationRow(organizationId, email, role, 0, m_userId);
    putInvitation(id, row);
    // The stored row does not hold its own id, so the answer starts with it and then copies the
    // row's fields in this order.
    nlohmann::ordered_json answer{{"id", id}};
    for (const char *key : {"email", "role", "organizationId", "inviterId", "status", "expiresAt", "createdAt"})
        answer[key] = row[key];
    return {200, answer};
}

Reply FakeOrganizations::accept(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string id = textIn(request, "invitationId");
    const auto found = m_invitations.find(id);
    if (found == m_invitations.end() || found->second.value("status", "") != "pending")
        return refusal(400, "INVITATION_NOT_FOUND", "Invitation not found");
    // A copy, so the status can change without touching the map until every check has passed.
    Json invitation = found->second;
    const std::string organizationId = invitation.value("organizationId", "");
    if (QDateTime::fromString(QString::fromStdString(invitation.value("expiresAt", "")), Qt::ISODateWithMs)
        < QDateTime::currentDateTimeUtc())
        return refusal(400, "INVITATION_EXPIRED", "Invitation expired");
    if (!roleOfAccount(organizationId).empty())
        return refusal(400, "USER_IS_ALREADY_A_MEMBER_OF_THIS_ORGANIZATION", "User is already a member");
    invitation["status"] = "accepted";
    putInvitation(id, invitation);
    const std::string memberId = "member-" + std::to_string(m_nextId++);
    putMember(memberId, {organizationId, m_userId, invitation.value("role", "member"), isoInDays(0)});
    // Comes last, so that the bucket already holds the member and the accepted invitation when the
    // account begins to stream it.
    streamBucketsOfAccount();
    // The dump and parse turn the sorted JSON into the ordered kind; the id is added afterwards
    // because the row lacks it.
    nlohmann::ordered_json answer{{"invitation", nlohmann::ordered_json::parse(invitation.dump())}, {"member", memberAnswer(memberId)}};
    answer["invitation"]["id"] = id;
    return {200, answer};
}

Reply FakeOrganizations::removeMember(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string organizationId = textIn(request, "organizationId");
    const std::string target = textIn(request, "memberIdOrEmail");
    std::string memberId;
    // The target may be a member id or an email address, and it is matched within this
    // organisation only.
    for (const auto &[id, member] : m_members)
        if (member.organizationId == organizationId && (id == target || m_users[member.userId].value("email", "") == target))
            memberId = id;
    if (memberId.empty())
        return refusal(404, "MEMBER_NOT_FOUND", "Member not found");
    if (!mayActOn(roleOfAccount(organizationId), m_members[memberId].role))
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_DELETE_THIS_MEMBER", "You are not allowed to delete this member");
    // Built before the erase, because memberAnswer() looks the member up and throws when it is
    // gone.
    const nlohmann::ordered_json answer{{"member", memberAnswer(memberId)}};
    m_members.erase(memberId);
    // The account's buckets need no update: mayActOn() refuses an owner acting on an owner and an
    // admin on an admin, so the account cannot remove itself.
    m_store.remove(bucketOf(organizationId), "member", memberId);
    return {200, answer};
}

Reply FakeOrganizations::changeRole(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string organizationId = textIn(request, "organizationId");
    const std::string memberId = textIn(request, "memberId");
    const std::string role = textIn(request, "role");
    const auto found = m_members.find(memberId);
    // The member must belong to the named organisation; a valid id from another one is answered as
    // not found.
    if (found == m_members.end() || found->second.organizationId != organizationId)
        return refusal(404, "MEMBER_NOT_FOUND", "Member not found");
    // An owner is made only by a transfer.
    if ((role != "admin" && role != "member") || !mayActOn(roleOfAccount(organizationId), found->second.role))
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_MEMBER", "You are not allowed to update this member");
    Member member = found->second;
    member.role = role;
    putMember(memberId, member);
    return {200, {{"member", memberAnswer(memberId)}}};
}

Reply FakeOrganizations::transfer(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    const std::string organizationId = textIn(request, "organizationId");
    const std::string newOwner = textIn(request, "newOwnerMemberId");
    // An unknown organisation ends here as well, with 403, because the account's role in it is "".
    if (roleOfAccount(organizationId) != "owner")
        return refusal(403, "YOU_ARE_NOT_ALLOWED_TO_UPDATE_THIS_ORGANIZATION", "Only the owner transfers ownership");
    const auto found = m_members.find(newOwner);
    // The account itself is no valid target: the second write below would turn it into an admin
    // and leave the organisation without an owner.
    if (found == m_members.end() || found->second.organizationId != organizationId || found->second.userId == m_userId)
        return refusal(404, "MEMBER_NOT_FOUND", "Member not found");
    Member member = found->second;
    member.role = "owner";
    putMember(newOwner, member);
    // Has a value, because the owner's role found above came from this same membership.
    const std::string ownId = *memberIdOf(organizationId, m_userId);
    Member own = m_members[ownId];
    own.role = "admin";
    putMember(ownId, own);
    return {200, {{"success", true}}};
}

Reply FakeOrganizations::refuseUploads(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    if (!request.is_object())
        return refusal(400, "BAD_REQUEST", "Expected a JSON object");
    // Clearing goes first, so one request can replace the old rules: "clear" true with "next" 2
    // and "status" 503 drops them all and refuses the next two uploads with 503.
    if (request.value("clear", false))
        m_refusals = {};
    if (request.contains("next") && request["next"].is_number_integer()) {
        m_refusals.next = request["next"].get<int>();
        // Without a status it is 200, which refusalOf() takes as a refusal told in the body of a
        // successful HTTP answer.
        m_refusals.status = request.contains("status") && request["status"].is_number_integer() ? request["status"].get<int>() : 200;
    }
    // Row ids and texts add up and stay until cleared, unlike the counted refusals. Empty ones are
    // left out; an empty text would match every upload.
    if (!textIn(request, "row").empty())
        m_refusals.rows.insert(textIn(request, "row"));
    if (!textIn(request, "containing").empty())
        m_refusals.texts.insert(textIn(request, "containing"));
    return {200, {{"success", true}}};
}

Reply FakeOrganizations::holdUploads(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    if (!request.is_object())
        return refusal(400, "BAD_REQUEST", "Expected a JSON object");
    if (request.value("clear", false))
        m_held = {};
    if (request.contains("seconds")) {
        // Checked before the conversion, which needs a number in range. Fractions count down to
        // the millisecond: 1.5 seconds become 1500 ms.
        if (!request["seconds"].is_number() || !(request["seconds"].get<double>() >= 0 && request["seconds"].get<double>() <= 3600))
            return refusal(400, "BAD_REQUEST", "Expected seconds as a number from 0 to 3600");
        m_held = std::chrono::milliseconds(qint64(request["seconds"].get<double>() * 1000));
    }
    return {200, {{"success", true}}};
}

std::optional<Reply> FakeOrganizations::refusalOf(const Json &request)
{
    const Reply refused{200, {{"success", false}, {"processed", 0}, {"error", "Refused by the fake backend"}, {"retryable", false}}};
    // Counted refusals come before the lasting rules, and each uses up one, whatever the upload
    // contains.
    if (m_refusals.next > 0) {
        --m_refusals.next;
        if (m_refusals.status != 200)
            return Reply{m_refusals.status, {{"code", "REFUSED"}, {"message", "Refused by the fake backend"}}};
        return refused;
    }
    // Searched in the compact dump, without spaces after colons or commas, so a text can span a
    // key and its value, as in "role":"admin" with its quotes.
    const std::string text = request.dump();
    for (const std::string &part : m_refusals.texts)
        if (text.find(part) != std::string::npos)
            return refused;
    if (request.is_object() && request.contains("batch") && request["batch"].is_array())
        for (const Json &item : request["batch"])
            if (m_refusals.rows.count(textIn(item, "id")))
                return refused;
    return std::nullopt;
}

Reply FakeOrganizations::upload(const Json &request)
{
    QMutexLocker lock(&m_mutex);
    // The changes are in the store before the hold begins, so a client still waiting for its
    // answer may already see them there. Refused uploads are held as well.
    Reply reply = answerUpload(request);
    reply.held = m_held;
    return reply;
}

Reply FakeOrganizations::answerUpload(const Json &request)
{
    if (const std::optional<Reply> refused = refusalOf(request))
        return *refused;
    // Each change goes to its organisation's bucket; a batch touching an organisation the account
    // is not in is refused whole, as the backend does.
    std::vector<std::pair<std::string, Json>> runs; // (bucket, changes) in order
    // A missing batch counts as an empty one and succeeds with 0 processed.
    const Json batch = request.is_object() ? request.value("batch", Json::array()) : Json::array();
    for (const Json &item : batch) {
        const std::string table = textIn(item, "table");
        const std::string id = textIn(item, "id");
        // The organisation comes from the change's own data, then from the id if the row is an
        // organisation, then from the stored row, for changes that do not name it.
        std::string organizationId = textIn(item.value("data", Json::object()), "organizationId");
        if (organizationId.empty() && table == "organization")
            organizationId = id;
        if (organizationId.empty())
            if (const std::optional<Json> stored = m_store.row(table, id))
                organizationId = textIn(*stored, "organizationId");
        // A change whose organisation could not be found has the id "", which has no members, and
        // is refused too. Nothing has been applied at this point.
        if (roleOfAccount(organizationId).empty())
            return {200, {{"success", false}, {"processed", 0}, {"error", "Not a member of the row's organization"}, {"retryable", false}}};
        // Only neighbouring changes share a run, which keeps the upload's order: buckets A, A, B,
        // A give three runs of 2, 1 and 1 changes.
        if (runs.empty() || runs.back().first != bucketOf(organizationId))
            runs.emplace_back(bucketOf(organizationId), Json::array());
        runs.back().second.push_back(item);
    }
    for (const auto &[bucket, changes] : runs)
        m_store.applyBatch(bucket, {{"batch", changes}});
    return {200, {{"success", true}, {"processed", batch.size()}}};
}

void FakeOrganizations::putOrganization(const std::string &id, const nlohmann::json &row)
{
    m_organizations[id] = row;
    m_store.put(bucketOf(id), "organization", id, row);
}

void FakeOrganizations::putUser(const std::string &id, const nlohmann::json &row)
{
    m_users[id] = row;
    // The user's row is copied into the bucket of each organisation they belong to, so a changed
    // name or address must reach all of them.
    for (const auto &[memberId, member] : m_members)
        if (member.userId == id)
            m_store.put(bucketOf(member.organizationId), "user", id, row);
}

void FakeOrganizations::putMember(const std::string &id, const Member &member)
{
    // Asked before the map is written, since afterwards the id is always there. A mere role change
    // does not send the user's row again.
    const bool joins = !m_members.contains(id);
    m_members[id] = member;
    if (joins)
        m_store.put(bucketOf(member.organizationId), "user", member.userId, m_users[member.userId]);
    m_store.put(bucketOf(member.organizationId), "member", id,
                {{"organizationId", member.organizationId}, {"userId", member.userId}, {"role", member.role},
                 {"createdAt", member.createdAt}});
}

void FakeOrganizations::putInvitation(const std::string &id, const nlohmann::json &row)
{
    m_invitations[id] = row;
    m_store.put(bucketOf(row.value("organizationId", "")), "invitation", id, row);
}

void FakeOrganizations::streamBucketsOfAccount()
{
    // Holds every bucket of the account, not just a new one, and is handed over as a whole.
    std::set<std::string> buckets;
    for (const auto &[id, member] : m_members)
        if (member.userId == m_userId)
            buckets.insert(bucketOf(member.organizationId));
    m_store.setBucketsOf(m_userId, buckets);
}

std::optional<std::string> FakeOrganizations::memberIdOf(const std::string &organizationId, const std::string &userId) const
{
    for (const auto &[id, member] : m_members)
        if (member.organizationId == organizationId && member.userId == userId)
            return id;
    return std::nullopt;
}

// Answers "" when the account is not a member, which callers use as the membership test.
std::string FakeOrganizations::roleOfAccount(const std::string &organizationId) const
{
    const std::optional<std::string> id = memberIdOf(organizationId, m_userId);
    return id ? m_members.at(*id).role : std::string();
}

nlohmann::ordered_json FakeOrganizations::organizationAnswer(const std::string &id) const
{
    // at() throws on an unknown id, so the organisation must have been put before its answer is
    // built.
    const Json &row = m_organizations.at(id);
    return {{"id", id}, {"name", row["name"]}, {"slug", row["slug"]}, {"logo", nullptr}, {"createdAt", row["createdAt"]},
            {"metadata", nullptr}, {"isDefault", row["isDefault"]}, {"doesVerification", row["doesVerification"]}};
}

nlohmann::ordered_json FakeOrganizations::memberAnswer(const std::string &id) const
{
    // Needs a member that is still in the map, and shows the role as last put, so callers write a
    // change first.
    const Member &member = m_members.at(id);
    return {{"id", id}, {"userId", member.userId}, {"organizationId", member.organizationId}, {"role", member.role}};
}

} // namespace testsupport
