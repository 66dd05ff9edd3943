/*
 * Answers questions about the label tree from the database: which labels lie below a given set,
 * which labels a search term matches together with what lies below them, and which labels lead
 * from one label up through its parents. The way down reads the stored pairs in label_hierarchy,
 * while the way up follows parentId in labels step by step. Each query binds the organisation id,
 * and without an organisation the answer is an empty list before a query is made. Continuations
 * capture what they need by value, so none of them relies on the repository object still being
 * there.
 */
#include "tovrik/infrastructure/repositories/label_hierarchy_repository_impl.h"

#include "tovrik/infrastructure/database/bound_list.h"
#include "tovrik/infrastructure/repositories/repository_streams.h"

namespace tovrik {

LabelHierarchyRepositoryImpl::LabelHierarchyRepositoryImpl(std::shared_ptr<replivo::PowerSyncDatabase> database,
                                                           QString organizationId, bool isLocalOnly,
                                                           foundation::LoggerPtr logger)
    : m_database(std::move(database)), m_organizationId(std::move(organizationId)), m_isLocalOnly(isLocalOnly),
      m_logger(std::move(logger))
{
}

// The continuation takes the future itself, not its value, because only then does it also run when
// the future has failed. The error is logged and thrown again, so the caller's future still fails;
// it carries the unwrapped exception, the same one the log shows.
QFuture<QStringList> LabelHierarchyRepositoryImpl::logFailure(QFuture<QStringList> future, const QString &operation) const
{
    const auto logger = m_logger;
    return future.then(QtFuture::Launch::Sync, [logger, operation](QFuture<QStringList> done) {
        try {
            return done.result();
        } catch (...) {
            const auto error = foundation::unwrapException(std::current_exception());
            logger->error(QStringLiteral("LabelHierarchyRepository.") + operation + QStringLiteral(" FAILED"),
                          foundation::LogError(error));
            std::rethrow_exception(error);
        }
    });
}

// The given ancestors are not added to the answer here; findLabelsWithDescendants puts its own
// matches in front. The ids come in the order the database returns them, as the statement sets
// none.
QFuture<QStringList> LabelHierarchyRepositoryImpl::getDescendantIds(const QStringList &ancestorIds) const
{
    m_logger->debug(QStringLiteral("LabelHierarchyRepository.getDescendantIds(%1 ancestors)").arg(ancestorIds.size()));
    if (ancestorIds.isEmpty() || !hasOrganization()) {
        m_logger->debug(QStringLiteral("LabelHierarchyRepository.getDescendantIds: Empty (no ancestors or sync mode requires org)"));
        return readyFuture(QStringList());
    }
    // The order follows the placeholders: the whole id list as one bound value, then the
    // organisation.
    const QVariantList parameters{boundList(ancestorIds), m_organizationId};
    const QString sql = QStringLiteral("SELECT descendantId FROM label_hierarchy WHERE %1 AND organizationId = ?")
                            .arg(inBoundList(QStringLiteral("ancestorId")));
    const auto logger = m_logger;
    QFuture<QStringList> result;
    // A throw from the call itself becomes a failed future, so logFailure handles it in the same
    // way as a query that fails later.
    try {
        result = m_database->getAll(sql, parameters).then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
            QStringList ids;
            for (const auto &row : rows) {
                const QString id = row.at(0).toString();
                // A label below two of the given ancestors has a row for each. With A and B given,
                // B under A and C under B, the rows B, C, C become B, C.
                if (!ids.contains(id))
                    ids.append(id);
            }
            logger->debug(QStringLiteral("LabelHierarchyRepository.getDescendantIds: %1 descendants").arg(ids.size()));
            return ids;
        });
    } catch (...) {
        result = failedFuture<QStringList>(std::current_exception());
    }
    return logFailure(result, QStringLiteral("getDescendantIds"));
}

// The term is bound, but MATCH still parses it as a full-text expression, so it must arrive
// already escaped, as expandSearchTerms passes it.
QFuture<QStringList> LabelHierarchyRepositoryImpl::findLabelsWithDescendants(const QString &term) const
{
    m_logger->debug(QStringLiteral("LabelHierarchyRepository.findLabelsWithDescendants(query: %1)").arg(term));
    if (!hasOrganization()) {
        m_logger->debug(QStringLiteral("LabelHierarchyRepository.findLabelsWithDescendants: Empty (sync mode requires org)"));
        return readyFuture(QStringList());
    }
    const auto logger = m_logger;
    // The second query starts only after the first has answered, when this object may be gone; the
    // copy shares the database and keeps it alive until then.
    const auto self = std::make_shared<LabelHierarchyRepositoryImpl>(*this);
    QFuture<QStringList> result;
    try {
        result = m_database
                     ->getAll(QStringLiteral("SELECT labels.id FROM labels INNER JOIN fts_labels ON fts_labels.id = labels.id "
                                             "WHERE fts_labels MATCH ? AND labels.organizationId = ?"),
                              {term, m_organizationId})
                     .then(QtFuture::Launch::Sync,
                           [logger, self](const replivo::ResultSet &rows) -> QFuture<QStringList> {
                               QStringList matches;
                               for (const auto &row : rows) {
                                   const QString id = row.at(0).toString();
                                   if (!matches.contains(id))
                                       matches.append(id);
                               }
                               logger->debug(QStringLiteral("LabelHierarchyRepository.findLabelsWithDescendants: %1 direct matches")
                                                 .arg(matches.size()));
                               if (matches.isEmpty())
                                   return readyFuture(QStringList());
                               return self->getDescendantIds(matches).then(
                                   QtFuture::Launch::Sync, [logger, matches](const QStringList &descendants) {
                                       // Direct matches come first and stay even when the
                                       // hierarchy has no row for them. Matches A, B with
                                       // descendants B, C give A, B, C.
                                       QStringList all = matches;
                                       for (const QString &id : descendants)
                                           if (!all.contains(id))
                                               all.append(id);
                                       logger->debug(QStringLiteral("LabelHierarchyRepository.findLabelsWithDescendants: "
                                                                    "%1 total (with descendants)")
                                                         .arg(all.size()));
                                       return all;
                                   });
                           })
                     .unwrap();
    } catch (...) {
        result = failedFuture<QStringList>(std::current_exception());
    }
    return logFailure(result, QStringLiteral("findLabelsWithDescendants"));
}

// The answer starts with the label itself, followed by at most maxSteps parents, nearest first.
// For D under C under B under A, maxSteps 2 gives D, C, B: B has depth 2, which fails the test for
// a further step. An id not found in the organisation gives an empty list, and a parent outside it
// ends the chain.
QFuture<QStringList> LabelHierarchyRepositoryImpl::getParentChainIds(const QString &labelId, int maxSteps) const
{
    m_logger->debug(QStringLiteral("LabelHierarchyRepository.getParentChainIds(%1)").arg(labelId));
    if (!hasOrganization()) {
        m_logger->debug(QStringLiteral("LabelHierarchyRepository.getParentChainIds: Empty (sync mode requires org)"));
        return readyFuture(QStringList());
    }
    // The depth bound ends the walk also on a cycle of stored parentIds.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE chain(id, parentId, depth) AS ("
        " SELECT id, parentId, 0 FROM labels WHERE id = ? AND organizationId = ?"
        " UNION ALL"
        " SELECT labels.id, labels.parentId, chain.depth + 1 FROM labels INNER JOIN chain ON labels.id = chain.parentId"
        " WHERE labels.organizationId = ? AND chain.depth < ?"
        ") SELECT id FROM chain ORDER BY depth");
    const auto logger = m_logger;
    QFuture<QStringList> result;
    try {
        // The organisation is bound twice, for the starting row and for each step up. A negative
        // maxSteps counts as 0, which leaves the label alone.
        result = m_database->getAll(sql, {labelId, m_organizationId, m_organizationId, qMax(0, maxSteps)})
                     .then(QtFuture::Launch::Sync, [logger](const replivo::ResultSet &rows) {
                         QStringList ids;
                         for (const auto &row : rows) {
                             const QString id = row.at(0).toString();
                             // On a cycle, what follows the first repeated id only repeats the
                             // loop, so reading can stop there: A, B, A, B becomes A, B. This
                             // relies on the rows being sorted by depth.
                             if (ids.contains(id))
                                 break;
                             ids.append(id);
                         }
                         logger->debug(QStringLiteral("LabelHierarchyRepository.getParentChainIds: %1 labels").arg(ids.size()));
                         return ids;
                     });
    } catch (...) {
        result = failedFuture<QStringList>(std::current_exception());
    }
    return logFailure(result, QStringLiteral("getParentChainIds"));
}

} // namespace tovrik
