#pragma once

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QList>
#include <QStringList>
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

// The ids of the pages of `sheet`, bottom first ("?" for a page without one); none without a sheet.
inline QStringList pageIdsOf(tovrik_ui::PagedModalSheet *sheet)
{
    QStringList ids;
    if (sheet)
        for (const auto &id : sheet->pageIds())
            ids << id.value_or(QStringLiteral("?"));
    return ids;
}

// The view named `name` of the page on top of `sheet`.
template <typename W>
W *onTopOf(tovrik_ui::PagedModalSheet *sheet, const QString &name = {})
{
    return sheet && sheet->currentPageView() ? sheet->currentPageView()->template findChild<W *>(name) : nullptr;
}

} // namespace sheettest
