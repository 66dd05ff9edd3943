#pragma once

#include "tovrik/domain/import/import_enums.h"

#include <QWidget>

#include <functional>

namespace tovrik {

// The end of a finished import: "Import Complete!" with the number of records created and, when
// rows were skipped, their number; a button that leaves the wizard (`onLeave`) and a banner that
// all data has been saved.
class BulkInsertSuccessPage : public QWidget {
    Q_OBJECT
public:
    BulkInsertSuccessPage(ImportType importType, int createdCount, int skippedCount, std::function<void()> onLeave,
                          QWidget *parent = nullptr);
};

} // namespace tovrik
