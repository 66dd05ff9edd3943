#pragma once

#include "foundation/providers/family.h"
#include "foundation/providers/provider.h"

#include <QString>

#include <memory>

namespace tovrik {

class ChangelogRepository;
class InvitationRepository;
class ItemIdGenerationRepository;
class ItemsLabelsRepository;
class ItemsRepository;
class LabelHierarchyRepository;
class LabelsRepository;
class MemberRepository;
class MemberUserRepository;
class OrganizationRepository;
class UserRepository;

// The repositories of the dependency container. Each is built when first watched and released
// when nothing watches it; the organisation-scoped ones are rebuilt when the current organisation,
// the sync flag, the current user (items) or the schema refresh counter changes, and on nothing
// else: the settings are watched field by field.

// The settings' current organisation id, the empty text when none is set; other settings writes
// recompute nothing.
QString currentOrganizationId(foundation::Ref &ref);

extern const foundation::Provider<QString> currentOrganizationIdProvider;

namespace detail {

// The settings' current user id, the empty text when none is set.
QString watchCurrentUserId(foundation::Ref &ref);

} // namespace detail

extern const foundation::Provider<std::shared_ptr<OrganizationRepository>> organizationRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<UserRepository>> userRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<MemberRepository>> memberRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<MemberUserRepository>> memberUserRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<InvitationRepository>> invitationRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<LabelHierarchyRepository>> labelHierarchyRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<LabelsRepository>> labelsRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<ItemsRepository>> itemsRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<ItemsLabelsRepository>> itemsLabelsRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<ChangelogRepository>> changelogRepositoryProvider;

// The change entries of one organisation, whichever organisation is current (its history reads
// the items, labels and users they name with them); keyed by the organisation id.
extern const foundation::FamilyProvider<std::shared_ptr<ChangelogRepository>, QString> organizationChangelogRepositoryProvider;

// The items of one organisation with their labels, whichever organisation is current (another
// organisation's history lists them to choose from); keyed by the organisation id.
extern const foundation::FamilyProvider<std::shared_ptr<ItemsLabelsRepository>, QString> organizationItemsLabelsRepositoryProvider;

// The item-code generator over the current items repository.
extern const foundation::Provider<std::shared_ptr<ItemIdGenerationRepository>> itemIdGenerationRepositoryProvider;

} // namespace tovrik
