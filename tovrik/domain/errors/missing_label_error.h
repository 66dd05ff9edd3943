#pragma once

#include "tovrik/domain/errors/repository_error.h"

#include <QStringList>

namespace tovrik {

// A write would have set a location, type, parent or tag to a label whose row is not there any
// more (deleted elsewhere after it was chosen); nothing of the write was stored.
class MissingLabelError final : public RepositoryError {
public:
    explicit MissingLabelError(QStringList labelIds) : m_labelIds(std::move(labelIds)) {}

    const QStringList &labelIds() const { return m_labelIds; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    // "MissingLabelError: <ids>".
    QString toString() const override;

private:
    QStringList m_labelIds;
};

} // namespace tovrik
