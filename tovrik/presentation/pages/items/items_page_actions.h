#pragma once

class QWidget;

namespace tovrik {

// What the items screen's header and menu run. The sheets they open come with later screens and
// show the not-built page until then.
namespace ItemsPageActions {
// With a valid organisation: the items filter sheet; else the no-organisation warning.
void openFilter(QWidget *context);
// With a valid organisation: the organisation's history; else the no-organisation warning.
void openOrganizationHistory(QWidget *context);
void openBulkInsert(QWidget *context);
void openLabelEditing(QWidget *context);
} // namespace ItemsPageActions

} // namespace tovrik
