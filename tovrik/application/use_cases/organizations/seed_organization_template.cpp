/*
 * Generates the template rows of a usage type and passes them to a repository in one write, inside
 * a logged run. The label step comes first, because the items are generated from the label list it
 * completes with. The repository reports failure as a left value, which is raised here as an
 * exception, so a caller sees a failed future instead of having to inspect a result.
 */
#include "tovrik/application/use_cases/organizations/seed_organization_template.h"

#include "tovrik/application/use_cases/seed_data/seed_local_mode_labels_use_case.h"
#include "tovrik/infrastructure/seed_data/organization_templates.h"

#include <QPromise>

namespace tovrik {

namespace {

QString runName(const QString &organizationId, UsageType usageType, const char *what)
{
    return QStringLiteral("Seed organization %1 with %2 %3").arg(organizationId, enumText(usageType), QLatin1String(what));
}

// The written rows, or the repository's failure raised.
template <typename T>
QFuture<void> stored(const foundation::TaskEither<RepositoryErrorPtr, T> &write)
{
    // The right value is dropped: the future tells only success from failure, and callers that
    // need the rows keep their own copy.
    return write.run().then(QtFuture::Launch::Sync, [](const foundation::Either<RepositoryErrorPtr, T> &result) {
        if (result.isLeft())
            throw RepositoryFailureException(result.left());
    });
}

// A finished future of one list (makeReadyFuture would take the list's elements as its results).
QFuture<QList<Label>> readyList(const QList<Label> &labels)
{
    QPromise<QList<Label>> promise;
    QFuture<QList<Label>> future = promise.future();
    promise.start();
    promise.addResult(labels);
    promise.finish();
    return future;
}

} // namespace

QFuture<QList<Label>> SeedOrganizationLabels::call(const QString &organizationId, const SeedColorScheme &colorScheme,
                                                   TranslationsPtr translations, UsageType usageType) const
{
    // Copied to a local so that the lambda holds its own share of the repository; naming the
    // member inside it would capture `this` and tie the run to the lifetime of this object.
    const LabelsRepositoryPtr repository = m_labelsRepository;
    return m_logger.run(runName(organizationId, usageType, "labels"), [=]() -> QFuture<QList<Label>> {
        const QList<Label> labels = OrganizationTemplates::generateLabels(organizationId, *translations, colorScheme, usageType);
        // A type without template labels completes with an empty list and never reaches the
        // repository.
        if (labels.isEmpty())
            return readyList(labels);
        // Completes with the list generated above, not with rows read back, so the items are
        // linked to the same label objects that were written.
        return stored(repository->createLabelsWithDefinedOrganization(labels)).then(QtFuture::Launch::Sync, [labels] { return labels; });
    });
}

QFuture<void> SeedOrganizationItems::call(const QList<Label> &labels, const QString &organizationId, TranslationsPtr translations,
                                          UsageType usageType) const
{
    const ItemsRepositoryPtr repository = m_itemsRepository;
    return m_logger.run(runName(organizationId, usageType, "items"), [=]() -> QFuture<void> {
        const QList<Item> items = OrganizationTemplates::generateItems(labels, organizationId, *translations, usageType);
        // Nothing to write counts as success, as it does for labels.
        if (items.isEmpty())
            return QtFuture::makeReadyFuture();
        return stored(repository->createItemsWithDefinedOrganization(items));
    });
}

} // namespace tovrik
