/*
 * Stands in for the labels repository where a test needs nothing but a list to watch. A test puts
 * lists into the public subject, and watchLabels hands out the stream of that subject. The other
 * methods end in one helper that throws, so code that strays into them is noticed at once.
 */
#pragma once

#include "tovrik/domain/repositories/labels_repository.h"

#include "foundation/stream_controller.h"

#include <stdexcept>

// The labels of a register as a subject the test feeds; nothing here writes.
class FakeLabelsRepository final : public tovrik::LabelsRepository {
public:
    foundation::ValueSubject<QList<tovrik::Label>> labels;

    foundation::Stream<QList<tovrik::Label>> watchLabels(const std::optional<tovrik::LabelsFilter> &) const override
    {
        // The filter is ignored: a test that wants a filtered list has to feed one that is already
        // filtered.
        return labels.stream();
    }
    foundation::Stream<std::optional<tovrik::Label>> watchLabel(const QString &) const override { unused(); }
    foundation::TaskEither<tovrik::RepositoryErrorPtr, tovrik::Label> createLabel(const tovrik::Label &, const tovrik::HistoryOf<tovrik::Label> &) const override
    {
        unused();
    }
    foundation::TaskEither<tovrik::RepositoryErrorPtr, QList<tovrik::Label>> createLabels(const QList<tovrik::Label> &) const override
    {
        unused();
    }
    foundation::TaskEither<tovrik::RepositoryErrorPtr, QList<tovrik::Label>>
    createLabelsWithDefinedOrganization(const QList<tovrik::Label> &) const override
    {
        unused();
    }
    foundation::TaskEither<tovrik::RepositoryErrorPtr, tovrik::Label> updateLabel(const tovrik::Label &, const tovrik::HistoryOf<tovrik::Label> &) const override
    {
        unused();
    }
    foundation::TaskEither<tovrik::RepositoryErrorPtr, QList<tovrik::Label>> deleteLabel(const QString &,
                                                                         const tovrik::HistoryOf<QList<tovrik::Label>> &) const override
    {
        unused();
    }

private:
    // Being marked as not returning, it lets methods with a result end without a return statement.
    // The exception leaves the call itself and does not arrive as the error side of a TaskEither.
    [[noreturn]] static void unused() { throw std::logic_error("not used by these tests"); }
};
