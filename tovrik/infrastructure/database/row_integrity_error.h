#pragma once

#include "tovrik/infrastructure/database/table_descriptor.h"

#include <stdexcept>

namespace tovrik {

// A write refused before anything was executed. Its message: "Sorry, <text form> cannot be used
// for that because: " and one "• <column>: <finding>" line per finding.
class RowIntegrityError : public std::runtime_error {
public:
    RowIntegrityError(const QString &subject, const QList<IntegrityFinding> &findings);

    QString message() const { return QString::fromStdString(what()); }
    const QList<IntegrityFinding> &findings() const { return m_findings; }

private:
    QList<IntegrityFinding> m_findings;
};

} // namespace tovrik
