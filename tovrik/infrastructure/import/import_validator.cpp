/*
 * Checks parsed import rows against the labels and item codes an organisation already has. Each
 * validate method builds a task that first reads the database and then hands the result to
 * judgeItems or judgeLabels, which work in memory and return a new state. The helper `judged`
 * joins the two halves and turns an exception from either into a Left, while the problems of a row
 * stay in that row's error list. Rows are judged in list order and leave traces for later ones, so
 * the order of the rows can change the outcome.
 */
#include "tovrik/infrastructure/import/import_validator.h"

#include "tovrik/infrastructure/import/import_defaults.h"
#include "tovrik/infrastructure/mappers/label_mapper.h"


#include "foundation/ids.h"

#include <QHash>

namespace tovrik {

namespace {

// Upper case only, since codes are compared in lower case: adding small letters would give more
// spellings but no more distinct codes.
constexpr QStringView kCodeAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Runs `judge` over what `read` answers; a failure becomes the import's failure.
template <typename ReadFn, typename Judge>
foundation::TaskEither<RepositoryErrorPtr, ImportState> judged(const foundation::LoggerPtr &logger, const QString &operation, ReadFn read,
                                                               Judge judge)
{
    using Result = foundation::Either<RepositoryErrorPtr, ImportState>;
    // Nothing is read until the task runs; `read` and `judge` are kept by value until then.
    return foundation::TaskEither<RepositoryErrorPtr, ImportState>([logger, operation, read, judge]() -> QFuture<Result> {
        const auto fail = [logger, operation](std::exception_ptr error) -> Result {
            return Result::left(importFailure(logger, operation, std::move(error)));
        };
        using Read = std::decay_t<decltype(std::declval<std::invoke_result_t<const ReadFn &>>().result())>;
        // This outer try covers an exception thrown before `read` has returned a future. It
        // becomes a finished future with a Left, so the caller sees one kind of failure.
        try {
            // The continuation takes the future and not its value, so it also runs after a failed
            // read. result() then rethrows inside the inner try, which catches exceptions of
            // `judge` as well.
            return read().then(QtFuture::Launch::Sync, [judge, fail](QFuture<Read> done) -> Result {
                try {
                    return Result::right(judge(done.result()));
                } catch (...) {
                    return fail(foundation::unwrapException(std::current_exception()));
                }
            });
        } catch (...) {
            return QtFuture::makeReadyFuture(fail(std::current_exception()));
        }
    });
}

// Used for both sides of a comparison, stored and imported. Case is ignored but spaces are not:
// "Box" equals "BOX" and differs from "Box ".
QString lowerName(const QString &name) { return name.toLower(); }

} // namespace

// The type in front lets one map hold labels of every type: a tag and a location both named "Box"
// get different keys, while "Box" and "BOX" of one type share a key.
QString importLabelKey(LabelType type, const QString &name) { return enumName(type) + u':' + name.toLower(); }

// `error` must not be null, since it is rethrown to learn its type. A RepositoryErrorPtr is
// returned without being logged here.
RepositoryErrorPtr importFailure(const foundation::LoggerPtr &logger, const QString &operation, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RepositoryErrorPtr &repositoryError) {
        return repositoryError;
    } catch (...) {
    }
    logger->error(operation + QStringLiteral(" failed"), foundation::LogError(error));
    return std::make_shared<RepositoryDatabaseError>(CaughtError(error), QString());
}

// A null clock is replaced by the system clock, but `random` has no such fallback and must be set:
// codes, ids, icons and colours are drawn from it.
ImportValidator::ImportValidator(std::shared_ptr<replivo::PowerSyncDatabase> database, foundation::LoggerPtr logger,
                                 std::shared_ptr<const CsvImportParser> csv, std::shared_ptr<foundation::RandomSource> random,
                                 std::shared_ptr<const foundation::Clock> clock)
    : m_database(std::move(database)), m_logger(std::move(logger)), m_csv(std::move(csv)), m_random(std::move(random)),
      m_clock(clock ? std::move(clock) : foundation::Clock::system()), m_iconCodes(getImportDefaultIconCodes())
{
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportValidator::validateItemReferences(const QString &organizationId,
                                                                                               const ImportState &state) const
{
    const auto database = m_database;
    const auto logger = m_logger;
    const auto read = [database, logger, organizationId] {
        logger->info(QStringLiteral("ImportValidator.validateItemReferences"));
        // The codes are queried once the labels have arrived, and the labels travel in the closure
        // so that both leave as one pair. The nested future is flattened by unwrap.
        return database->getAll(QStringLiteral("SELECT * FROM labels WHERE organizationId = ?"), {organizationId})
            .then(QtFuture::Launch::Sync,
                  [database, organizationId](const replivo::ResultSet &labelRows) {
                      const QList<Label> labels = labelsToDomain(labelRows);
                      return database->getAll(QStringLiteral("SELECT itemId FROM items WHERE organizationId = ?"), {organizationId})
                          .then(QtFuture::Launch::Sync, [labels](const replivo::ResultSet &codeRows) {
                              // Lower-cased on the way in, because judgeItems looks codes up by
                              // their lower-cased form.
                              QSet<QString> codes;
                              codes.reserve(codeRows.size());
                              for (const auto &row : codeRows)
                                  codes.insert(lowerName(row.at(0).toString()));
                              return std::pair<QList<Label>, QSet<QString>>(labels, codes);
                          });
                  })
            .unwrap();
    };
    // The task works on a copy of the validator, so the caller may drop the original before the
    // task has finished.
    const ImportValidator self = *this;
    return judged(m_logger, QStringLiteral("ImportValidator.validateItemReferences"), read,
                  [self, state](const std::pair<QList<Label>, QSet<QString>> &register_) {
                      return self.judgeItems(state, register_.first, register_.second);
                  });
}

foundation::TaskEither<RepositoryErrorPtr, ImportState> ImportValidator::validateLabelReferences(const QString &organizationId,
                                                                                                const ImportState &state) const
{
    const auto database = m_database;
    const auto logger = m_logger;
    const auto read = [database, logger, organizationId] {
        logger->info(QStringLiteral("ImportValidator.validateLabelReferences"));
        return database->getAll(QStringLiteral("SELECT * FROM labels WHERE organizationId = ?"), {organizationId})
            .then(QtFuture::Launch::Sync, [](const replivo::ResultSet &rows) { return labelsToDomain(rows); });
    };
    const ImportValidator self = *this;
    // The organisation id goes along because judgeLabels puts it into the labels it builds for
    // accepted rows.
    return judged(m_logger, QStringLiteral("ImportValidator.validateLabelReferences"), read,
                  [self, state, organizationId](const QList<Label> &labels) { return self.judgeLabels(state, labels, organizationId); });
}

// `usedCodes` is taken by value: it is a working set that grows with the codes of the rows, and
// the caller's set stays as it was.
ImportState ImportValidator::judgeItems(const ImportState &state, const QList<Label> &labels, QSet<QString> usedCodes) const
{
    // By lower-cased name, one map per type; the first of several equal names is taken.
    QHash<QString, Label> byType[3];
    for (const Label &label : labels) {
        // The index of the type picks the map, so the array needs a slot for each LabelType.
        // Another type would mean enlarging it.
        auto &map = byType[enumIndex(label.type)];
        const QString key = lowerName(label.name);
        if (!map.contains(key))
            map.insert(key, label);
    }
    const auto find = [&byType](LabelType type, const QString &name) -> std::optional<Label> {
        const auto &map = byType[enumIndex(type)];
        const auto found = map.constFind(lowerName(name));
        return found == map.cend() ? std::nullopt : std::optional<Label>(*found);
    };

    QList<ImportItemRow> judged;
    judged.reserve(state.itemRows.size());
    int valid = 0;
    for (const ImportItemRow &row : state.itemRows) {
        QList<ImportRowError> errors;
        // The checks do not stop at the first problem, so a row lists everything wrong with it at
        // once.
        if (importTrim(row.name).isEmpty())
            errors.append(ImportNameRequiredError());
        if (row.quantity < 1)
            errors.append(ImportInvalidQuantityError());
        std::optional<Label> location;
        // A missing location or type name is fine; a name that is given but matches no label of
        // that type is an error.
        if (row.locationName) {
            location = find(LabelType::location, *row.locationName);
            if (!location)
                errors.append(ImportLocationNotFoundError(*row.locationName));
        }
        std::optional<Label> type;
        if (row.typeName) {
            type = find(LabelType::type, *row.typeName);
            if (!type)
                errors.append(ImportTypeNotFoundError(*row.typeName));
        }
        QList<Label> tags;
        // Each unknown tag adds its own error while the others are still resolved: of three tags
        // with one unknown, two are kept and one error is added.
        for (const QString &tagName : row.tagNames) {
            if (const auto tag = find(LabelType::tag, tagName))
                tags.append(*tag);
            else
                errors.append(ImportTagNotFoundError(tagName));
        }
        std::optional<QString> generated;
        // The first row with a code claims it, even if that row has other errors. With "AB1" in
        // one row and "ab1" in a later one, the later row gets the duplicate error.
        if (row.code) {
            const QString key = lowerName(*row.code);
            if (usedCodes.contains(key))
                errors.append(ImportDuplicateCodeError(*row.code));
            else
                usedCodes.insert(key);
        } else {
            // The new code is claimed at once, so no later row can be given the same one. Rows
            // with errors get a code too.
            generated = generateUniqueCode(usedCodes);
            usedCodes.insert(lowerName(*generated));
        }
        const ImportRowStatus status = errors.isEmpty() ? ImportRowStatus::valid : ImportRowStatus::error;
        if (status == ImportRowStatus::valid)
            ++valid;
        judged.append(row.copyWith({.resolvedLocation = location, .resolvedType = type, .resolvedTags = tags, .generatedCode = generated,
                                    .status = status, .errors = errors}));
    }
    // Counts rows, not single errors: ten rows with seven valid give three, however many errors
    // those three hold.
    m_logger->info(QStringLiteral("ImportValidator.validateItemReferences: %1 valid, %2 errors").arg(valid).arg(judged.size() - valid));
    return state.copyWith({.itemRows = judged});
}

ImportState ImportValidator::judgeLabels(const ImportState &state, const QList<Label> &labels, const QString &organizationId) const
{
    // As with items, the first of several stored labels with an equal key is kept.
    QHash<QString, Label> stored;
    for (const Label &label : labels) {
        const QString key = importLabelKey(label.type, label.name);
        if (!stored.contains(key))
            stored.insert(key, label);
    }
    // Labels of the valid rows so far, as if they were already stored. A row "Shelf" can thus name
    // the parent "Hall" from an earlier row; with the two rows swapped, "Shelf" gets a parent
    // error.
    QHash<QString, Label> preview;
    const auto lookup = [&stored, &preview](const QString &key) -> std::optional<Label> {
        if (const auto found = stored.constFind(key); found != stored.cend())
            return *found;
        if (const auto found = preview.constFind(key); found != preview.cend())
            return *found;
        return std::nullopt;
    };

    QList<ImportLabelRow> judged;
    judged.reserve(state.labelRows.size());
    int valid = 0;
    for (const ImportLabelRow &row : state.labelRows) {
        QList<ImportRowError> errors;
        const bool hasName = !importTrim(row.name).isEmpty();
        if (!hasName)
            errors.append(ImportNameRequiredError());
        // Without a recognised type no key can be formed, so such a row gets the type error but
        // neither the duplicate nor the parent check.
        const std::optional<LabelType> type = m_csv->labelType(row.rawType);
        if (!type)
            errors.append(ImportInvalidTypeError(row.rawType));
        if (type && hasName && lookup(importLabelKey(*type, row.name)))
            errors.append(ImportDuplicateLabelError(row.name));
        std::optional<Label> parent;
        // The parent is sought among labels of the row's own type. The row itself is not in
        // `preview` yet, so it cannot be its own parent.
        if (row.parentName && type) {
            parent = lookup(importLabelKey(*type, *row.parentName));
            if (!parent)
                errors.append(ImportParentNotFoundError(*row.parentName));
        }
        const ImportRowStatus status = errors.isEmpty() ? ImportRowStatus::valid : ImportRowStatus::error;
        // Only valid rows enter `preview`. A child of a rejected row therefore gets a parent error
        // too, unless a stored label or another valid row supplies that parent.
        if (status == ImportRowStatus::valid) {
            ++valid;
            const auto now = m_clock->now();
            // A label held in memory and not written here. It can become the resolvedParent of a
            // later row, which then carries the id drawn at this point.
            preview.insert(importLabelKey(*type, row.name),
                           Label{.id = foundation::Ids::uuidV4(*m_random),
                                 .type = *type,
                                 .iconCode = m_iconCodes.at(int(m_random->uniform(uint32_t(m_iconCodes.size())))),
                                 .iconBackgroundColor = importDefaultColors().at(int(m_random->uniform(uint32_t(importDefaultColors().size())))),
                                 .name = row.name,
                                 .parentId = parent ? std::optional<QString>(parent->id) : std::nullopt,
                                 .organizationId = organizationId,
                                 .createdAt = now,
                                 .updatedAt = now});
        }
        judged.append(row.copyWith({.resolvedType = type, .resolvedParent = parent, .status = status, .errors = errors}));
    }
    m_logger->info(QStringLiteral("ImportValidator.validateLabelReferences: %1 valid, %2 errors").arg(valid).arg(judged.size() - valid));
    return state.copyWith({.labelRows = judged});
}

QString ImportValidator::generateUniqueCode(const QSet<QString> &usedCodes) const
{
    while (true) {
        QString code;
        code.reserve(8);
        for (int i = 0; i < 8; ++i)
            code += kCodeAlphabet.at(qsizetype(m_random->uniform(uint32_t(kCodeAlphabet.size()))));
        if (!usedCodes.contains(lowerName(code)))
            return code;
    }
}

} // namespace tovrik
