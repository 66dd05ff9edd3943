#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QList>
#include <QWidget>

namespace sheettest {

// The sheets open over `host`, oldest first, leaving out those on their way out.
inline QList<tovrik_ui::PagedModalSheet *> openSheets(const QWidget &host)
{
    QList<tovrik_ui::PagedModalSheet *> open;
    for (auto *sheet : host.findChildren<tovrik_ui::PagedModalSheet *>())
        if (!sheet->isClosing())
            open.append(sheet);
    return open;
}

} // namespace sheettest
