#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

class BulkInsertBody;

// The bulk-insert wizard as a full page (the page of BulkInsertRoute): the top bar titled "Bulk
// Insert" with a back button that pops the route when there is one below it, over the wizard.
class BulkInsertPage : public PageScaffold {
    Q_OBJECT
public:
    explicit BulkInsertPage(QWidget *parent = nullptr);
    BulkInsertBody *body() const { return m_body; }

private:
    BulkInsertBody *m_body;
};

} // namespace tovrik
