#pragma once

#include <QMutex>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace testsupport {

class FakeBackend;
class SyncServiceStore;

// The organisations of the fake services' one account, in memory: the backend's organisation
// endpoints change them and every change goes into the sync store, one bucket per organisation
// ("org:<id>", with its organisation, member, user and invitation rows), streamed to the account
// while it is a member. Uploads ("/data") go into the bucket of their rows' organisation.
//
// Uploads can be made to fail on purpose (refuseUploads, POST "/fake/refuse-uploads" with the same
// JSON): `{"next": n}` refuses the next n uploads for good (success false, retryable false), also
// with `"status": 400` (or any other status) answering that HTTP status instead; `{"row": id}`
// refuses every upload with a row of that id and `{"containing": text}` every upload whose batch
// holds the text, until `{"clear": true}`. Their answers can be held as over a slow network
// (holdUploads, POST "/fake/hold-uploads"): `{"seconds": s}` answers every upload s seconds after
// it arrived (its changes are applied at once), until `{"clear": true}`.
//
// It starts with the account's default organisation, "Riverside School" (the account owns it, with
// an admin, a member, a pending and an expired invitation) and "Hill Farm" (someone else's), to
// which the invitation id `knownInvitationId` lets the account in once.
class FakeOrganizations {
public:
    static constexpr const char *knownInvitationId = "hill-farm-invite";

    FakeOrganizations(SyncServiceStore &store, std::string userId);

    // Registers the organisation endpoints and "/data".
    void serve(FakeBackend &backend);
    // The account signed up or in under this name and address: its user row follows.
    void setAccount(const QString &name, const QString &email);
    // The account's default organisation (the session's active one).
    QString defaultOrganizationId() const;

    // One answer of an endpoint: the status and the JSON body.
    struct Reply {
        int status = 200;
        nlohmann::ordered_json body;
        // How long the answer waits before it goes out.
        std::chrono::milliseconds held{0};
    };
    Reply create(const nlohmann::json &request);
    Reply update(const nlohmann::json &request);
    Reply invite(const nlohmann::json &request);
    Reply accept(const nlohmann::json &request);
    Reply removeMember(const nlohmann::json &request);
    Reply changeRole(const nlohmann::json &request);
    Reply transfer(const nlohmann::json &request);
    Reply upload(const nlohmann::json &request);
    Reply refuseUploads(const nlohmann::json &request);
    Reply holdUploads(const nlohmann::json &request);

private:
    struct Member {
        std::string organizationId;
        std::string userId;
        std::string role;
        std::string createdAt;
    };

    static std::string bucketOf(const std::string &organizationId) { return "org:" + organizationId; }
    void putOrganization(const std::string &id, const nlohmann::json &row);
    void putUser(const std::string &id, const nlohmann::json &row);
    void putMember(const std::string &id, const Member &member);
    void putInvitation(const std::string &id, const nlohmann::json &row);
    // Joins the account to an organisation's bucket (and the organisation's users to it).
    void streamBucketsOfAccount();
    std::optional<std::string> memberIdOf(const std::string &organizationId, const std::string &userId) const;
    // The caller's role in the organisation, empty when not a member.
    std::string roleOfAccount(const std::string &organizationId) const;
    nlohmann::ordered_json organizationAnswer(const std::string &id) const;
    nlohmann::ordered_json memberAnswer(const std::string &id) const;

    mutable QMutex m_mutex;
    SyncServiceStore &m_store;
    const std::string m_userId;
    std::string m_defaultOrganizationId;
    std::map<std::string, nlohmann::json> m_organizations; // by id
    std::map<std::string, nlohmann::json> m_users;         // by id
    std::map<std::string, Member> m_members;               // by id
    std::map<std::string, nlohmann::json> m_invitations;   // by id
    int m_nextId = 1;
    struct Refusals {
        int next = 0;
        int status = 200;
        std::set<std::string> rows;
        std::set<std::string> texts;
    } m_refusals;
    std::chrono::milliseconds m_held{0};
    // The answer to an upload, applied unless refused (under the mutex).
    Reply answerUpload(const nlohmann::json &request);
    // The answer that refuses `request`, if the refusals set catch it.
    std::optional<Reply> refusalOf(const nlohmann::json &request);
};

} // namespace testsupport
