#pragma once

#include <QString>

class QWidget;

namespace tovrik {

// Opens the detail of the organisation with the id, as a child of where `from` stands: on the
// desktop pushed onto the sheet `from` is in, otherwise by pushing its route.
void openOrganizationDetail(QWidget *from, const QString &organizationId);

} // namespace tovrik
