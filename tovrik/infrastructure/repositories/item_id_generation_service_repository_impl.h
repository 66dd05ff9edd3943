#pragma once

#include "tovrik/domain/repositories/item_id_generation_repository.h"
#include "tovrik/domain/repositories/items_repository.h"

#include "foundation/logging/logger.h"
#include "foundation/random_source.h"

#include <memory>

namespace tovrik {

// Item codes from the register's stored codes. A number counts as used for a stem when a stored
// code is "<stem>-<number>" or starts with "<stem>-<number>-", so codes handed out earlier keep
// their numbers; the lowest free numbers are taken, with no ceiling, so numbering goes on past the
// highest number in use. The final codes are checked against the register once more and their
// random part drawn again on a collision. Nothing is reserved: two requests at the same moment
// may still meet.
class ItemIdGenerationServiceRepositoryImpl final : public ItemIdGenerationRepository {
public:
    // The most codes one request hands out.
    static constexpr int kMaxAmount = 10000;
    // Rounds of redrawing random parts that collide with stored codes before giving up.
    static constexpr int kMaxRedraws = 10;

    // `randomSource` defaults to the secure source.
    ItemIdGenerationServiceRepositoryImpl(ItemsRepositoryPtr itemsRepository, foundation::LoggerPtr logger,
                                          std::shared_ptr<foundation::RandomSource> randomSource = nullptr);

    QFuture<QStringList> generateUniqueItemIdsFromName(const QString &name, int amount) const override;
    QStringList generate(int amount) const override;

    // What a request works with; shared with its continuations.
    struct Context {
        ItemsRepositoryPtr itemsRepository;
        foundation::LoggerPtr logger;
        std::shared_ptr<foundation::RandomSource> randomSource;
    };

private:
    std::shared_ptr<const Context> m_context;
};

} // namespace tovrik
