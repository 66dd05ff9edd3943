#pragma once

#include "support/screen/screen_test.h"

#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include <QWidget>

// A plain block of a fixed height (content of test pages).
inline QWidget *block(int height, const QString &name = {})
{
    auto *w = new QWidget;
    w->setFixedHeight(height);
    w->setObjectName(name);
    return w;
}

// A page of one top bar and one block of content.
inline tovrik_ui::PagedSheetPage blockPage(int contentHeight, std::optional<QString> id = std::nullopt)
{
    tovrik_ui::PagedSheetPage page;
    page.id = id;
    page.topBar = [] { return block(72, QStringLiteral("topBar")); };
    page.mainContent = [contentHeight, id] { return QList<QWidget *>{block(contentHeight, id.value_or(QStringLiteral("content")))}; };
    return page;
}

// The shell's rule: below 768 a bottom sheet, from 768 a dialog, from 1024 a side sheet.
inline tovrik_ui::ModalSheetType typeForWidth(QWidget *context)
{
    const int w = context->width();
    return w < 768 ? tovrik_ui::ModalSheetType::bottomSheet : w < 1024 ? tovrik_ui::ModalSheetType::dialog : tovrik_ui::ModalSheetType::sideSheet;
}

class SheetTest : public testsupport::ScreenTest {
protected:
    // A window of `width` × `height` with a screen to open sheets from.
    QWidget *window(int width, int height)
    {
        m_screen = mount(new QWidget, width, height);
        return m_screen;
    }
    tovrik_ui::PagedModalSheet *open(QList<tovrik_ui::PagedSheetPage> pages, tovrik_ui::PagedModalSheet::Options options = {})
    {
        auto *sheet = tovrik_ui::PagedModalSheet::show(m_screen, [pages](QWidget *) { return pages; }, std::move(options));
        settle();
        return sheet;
    }
    QRect panelRect(tovrik_ui::PagedModalSheet *sheet) const { return sheet->panel()->geometry(); }

    QWidget *m_screen = nullptr;
};
