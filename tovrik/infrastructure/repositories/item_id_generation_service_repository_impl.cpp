/*
 * Makes item codes, either purely random or built from a name as "<stem>-<number>-<suffix>". For a
 * name, the stored codes that begin with the stem show which numbers are taken; the lowest free
 * ones get random suffixes, and the finished codes are checked against the stored items, with
 * colliding suffixes drawn anew for a limited number of rounds. These steps are chained futures
 * that share one Context, so they do not need the repository itself. generate throws its errors
 * directly, whereas the name-based method returns them in a failed future.
 */
#include "tovrik/infrastructure/repositories/item_id_generation_service_repository_impl.h"

#include "foundation/first_value.h"
#include "tovrik/domain/errors/item_id_generation_error.h"
#include "tovrik/domain/text/string_extension.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

#include "foundation/ids.h"

#include <QSet>

namespace tovrik {

namespace {

using ContextPtr = std::shared_ptr<const ItemIdGenerationServiceRepositoryImpl::Context>;
using Impl = ItemIdGenerationServiceRepositoryImpl;

constexpr int kSuffixLength = 2;
constexpr int kRandomCodeLength = 6;

// For the code "box-3" this gives "box-3-" followed by two drawn characters.
QString withSuffix(const ContextPtr &context, const QString &code)
{
    return code + u'-' + foundation::Ids::randomId(kSuffixLength, *context->randomSource);
}

// Longer numbers than a request could reach are no number it has to avoid.
constexpr qsizetype kMaxDigits = 18;

// The numbers that stored codes use for `stem`: a code "<stem>-<n>" or one starting with
// "<stem>-<n>-", n written without leading zeros.
QSet<qint64> takenNumbers(const QString &stem, const QStringList &codes)
{
    // With the stem "box", the codes "box-2-ab", "box-7", "box-03-x" and "box-blue-1" give {2, 7}:
    // the third has a leading zero and the last no number.
    QSet<qint64> taken;
    const qsizetype start = stem.size() + 1;
    for (const QString &code : codes) {
        if (!code.startsWith(stem + u'-'))
            continue;
        const qsizetype dash = code.indexOf(u'-', start);
        // Without a second dash the length is -1, which takes everything up to the end of the
        // code.
        const QStringView digits = QStringView(code).mid(start, dash < 0 ? -1 : dash - start);
        if (digits.isEmpty() || digits.size() > kMaxDigits || digits.front() == u'0')
            continue;
        bool isNumber = true;
        // Just the ASCII digits pass, and at most 18 of them, so toLongLong below can neither fail
        // nor overflow.
        for (QChar c : digits)
            isNumber = isNumber && c >= u'0' && c <= u'9';
        if (isNumber)
            taken.insert(digits.toLongLong());
    }
    return taken;
}

// Called from within continuations, where the throw becomes the failure of the chained future. The
// log gets the unwrapped cause, the caller a DatabaseQueryError with its description.
[[noreturn]] void failQuery(const ContextPtr &context, std::exception_ptr error)
{
    error = foundation::unwrapException(error);
    context->logger->error(QStringLiteral("ItemIdGenerationRepository.generateUniqueItemIdsFromName FAILED"), error);
    throw DatabaseQueryError(foundation::describeException(error));
}

// Draws the random parts of `codes` anew where a stored code already equals the final code.
QFuture<QStringList> checkedAgainstRegister(const ContextPtr &context, const QStringList &numbered, QStringList codes, const QString &name,
                                            int round)
{
    // One answer of the watched query is enough: each round asks afresh, with the codes as they
    // stand then.
    return foundation::firstValue(context->itemsRepository->watchItems(ItemsFilter{.itemIds = codes}))
        .then(QtFuture::Launch::Sync,
              [context, numbered, codes, name, round](QFuture<QList<Item>> stored) mutable -> QFuture<QStringList> {
                  QSet<QString> used;
                  try {
                      for (const Item &item : stored.result())
                          used.insert(item.itemId);
                  } catch (...) {
                      failQuery(context, std::current_exception());
                  }
                  bool collided = false;
                  for (qsizetype i = 0; i < codes.size(); ++i) {
                      // `codes` and `numbered` run in parallel, so index i names the same entry in
                      // both. Only the suffix changes; the number chosen for the entry stays.
                      if (used.contains(codes[i])) {
                          collided = true;
                          codes[i] = withSuffix(context, numbered[i]);
                      }
                  }
                  if (!collided)
                      return readyFuture(codes);
                  // Rounds count from 0, so the register is read at most kMaxRedraws times; a
                  // limit of 3 would allow rounds 0, 1 and 2. A collision in the last round fails
                  // the whole request, because the codes just redrawn have not been checked.
                  if (round + 1 >= Impl::kMaxRedraws) {
                      context->logger->error(QStringLiteral("ItemIdGenerationRepository: Failed to generate enough unique IDs"));
                      throw GenerationFailedError(int(codes.size()), name);
                  }
                  // A redrawn suffix may collide as well, so the whole list is checked again;
                  // codes are returned only after a round without a collision.
                  return checkedAgainstRegister(context, numbered, codes, name, round + 1);
              })
        .unwrap();
}

QStringList randomCodes(const ContextPtr &context, int amount)
{
    context->logger->debug(QStringLiteral("ItemIdGenerationRepository.generate(%1)").arg(amount));
    if (amount < 1) {
        context->logger->warning(QStringLiteral("ItemIdGenerationRepository.generate: Invalid amount %1").arg(amount));
        throw InvalidAmountError(amount);
    }
    QStringList codes;
    for (int i = 0; i < amount; ++i)
        codes.append(foundation::Ids::randomId(kRandomCodeLength, *context->randomSource));
    context->logger->debug(QStringLiteral("ItemIdGenerationRepository.generate: Generated %1 IDs").arg(amount));
    return codes;
}

} // namespace

// Without a source given, the global secure one is used. Its pointer is built on an empty owner,
// so it refers to that object without ever deleting it.
ItemIdGenerationServiceRepositoryImpl::ItemIdGenerationServiceRepositoryImpl(ItemsRepositoryPtr itemsRepository, foundation::LoggerPtr logger,
                                                                             std::shared_ptr<foundation::RandomSource> randomSource)
    : m_context(std::make_shared<const Context>(
          Context{std::move(itemsRepository), std::move(logger),
                  randomSource ? std::move(randomSource)
                               : std::shared_ptr<foundation::RandomSource>(std::shared_ptr<void>(), &foundation::RandomSource::secure())}))
{
}

QStringList ItemIdGenerationServiceRepositoryImpl::generate(int amount) const { return randomCodes(m_context, amount); }

QFuture<QStringList> ItemIdGenerationServiceRepositoryImpl::generateUniqueItemIdsFromName(const QString &name, int amount) const
{
    const ContextPtr context = m_context;
    context->logger->info(QStringLiteral("ItemIdGenerationRepository.generateUniqueItemIdsFromName(%1, %2)").arg(name, QString::number(amount)));
    // Whatever is thrown before the chain exists, such as the invalid amount, reaches the caller
    // as a failed future and not as an exception.
    try {
        if (amount < 1) {
            context->logger->warning(QStringLiteral("ItemIdGenerationRepository.generateUniqueItemIdsFromName: Invalid amount %1").arg(amount));
            throw InvalidAmountError(amount);
        }
        const QString stem = StringExtension::toIdentificationFormat(name);
        // A name without letters or digits has no stem to number: codes "-1-xy" would say nothing.
        if (stem.isEmpty()) {
            context->logger->debug(QStringLiteral("ItemIdGenerationRepository.generateUniqueItemIdsFromName: Empty base name, using random"));
            return readyFuture(randomCodes(context, amount));
        }
        // The limit stands after the empty-stem case, so it applies to numbered codes alone, and
        // before the query, so too large a request reads nothing.
        if (amount > kMaxAmount) {
            context->logger->error(QStringLiteral("ItemIdGenerationRepository: Failed to generate enough unique IDs"));
            throw GenerationFailedError(amount, name);
        }
        // The dash belongs to the prefix: without it the stem "box" would also fetch codes such as
        // "boxes-1".
        return foundation::firstValue(context->itemsRepository->watchItemCodesStartingWith(stem + u'-'))
            .then(QtFuture::Launch::Sync,
                  [context, name, amount, stem](QFuture<QStringList> storedCodes) -> QFuture<QStringList> {
                      QSet<qint64> taken;
                      try {
                          taken = takenNumbers(stem, storedCodes.result());
                      } catch (...) {
                          failQuery(context, std::current_exception());
                      }
                      QStringList numbered;
                      // Gaps are filled first: with 1 and 3 taken and three codes wanted, the
                      // numbers are 2, 4 and 5. The taken set is finite, so the loop ends. As each
                      // number is used once, no two codes of a request can be equal, whatever
                      // their suffixes.
                      for (qint64 number = 1; numbered.size() < amount; ++number) {
                          if (!taken.contains(number))
                              numbered.append(stem + u'-' + QString::number(number));
                      }
                      context->logger->debug(QStringLiteral("ItemIdGenerationRepository: Found %1/%2 unique names").arg(numbered.size()).arg(amount));
                      QStringList codes;
                      for (const QString &code : numbered)
                          codes.append(withSuffix(context, code));
                      return checkedAgainstRegister(context, numbered, codes, name, 0)
                          .then(QtFuture::Launch::Sync, [context](const QStringList &checked) {
                              context->logger->info(
                                  QStringLiteral("ItemIdGenerationRepository.generateUniqueItemIdsFromName: SUCCESS (%1 IDs)").arg(checked.size()));
                              return checked;
                          });
                  })
            .unwrap();
    } catch (...) {
        return failedFuture<QStringList>(std::current_exception());
    }
}

} // namespace tovrik
