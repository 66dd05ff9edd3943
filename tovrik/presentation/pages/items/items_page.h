#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

// The items screen as far as it is built: the top bar titled "Items" over the plain list of the
// register's items (name, code, location path), live from the database.
class ItemsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit ItemsPage(QWidget *parent = nullptr);
};

} // namespace tovrik
