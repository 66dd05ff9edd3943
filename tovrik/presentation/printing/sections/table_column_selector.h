#pragma once

#include "tovrik_ui/screen/consumer_view.h"

namespace tovrik {

// "Table columns": a switch per optional column of the printed table.
class TableColumnSelector : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    explicit TableColumnSelector(QWidget *parent = nullptr);
};

} // namespace tovrik
