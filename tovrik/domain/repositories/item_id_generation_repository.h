#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>

namespace tovrik {

// Makes item codes. Failures are ItemIdGenerationError exceptions: thrown by generate, carried by
// the future of generateUniqueItemIdsFromName.
class ItemIdGenerationRepository {
public:
    virtual ~ItemIdGenerationRepository() = default;

    // `amount` codes "<stem>-<number>-<two random characters>", the stem being the name in
    // identification format, with numbers not yet used for that stem in the register, in ascending
    // order. A name without any letter or digit gets random codes.
    virtual QFuture<QStringList> generateUniqueItemIdsFromName(const QString &name, int amount) const = 0;
    // `amount` codes of six random characters.
    virtual QStringList generate(int amount) const = 0;
};
using ItemIdGenerationRepositoryPtr = std::shared_ptr<ItemIdGenerationRepository>;

} // namespace tovrik
