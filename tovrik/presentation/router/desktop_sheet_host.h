#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class PagedModalSheet;
}

namespace tovrik {

class SheetPageI;

// A route body that shows a sheet page over a background: the body is the background's view, and
// once it has been shown the page opens (once) as a modal sheet over the window, without a drag
// handle, in the presentation the window's width asks for. The page's own close and a tap on the
// barrier close the sheet; once the sheet has closed, however it closed, the host leaves its
// route (the router pops its top route, which may refuse).
class DesktopSheetHost : public QWidget {
    Q_OBJECT
public:
    // Makes the page with the host's view, the container of that view and the close action.
    using PageBuilder =
        std::function<std::unique_ptr<SheetPageI>(QWidget *context, foundation::ProviderContainer &container, std::function<void()> close)>;
    // Makes the view shown under the sheet.
    using BackgroundBuilder = std::function<QWidget *(QWidget *context)>;

    DesktopSheetHost(PageBuilder page, BackgroundBuilder background, QWidget *parent = nullptr);

    // The sheet while it is open.
    tovrik_ui::PagedModalSheet *sheet() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSheet();
    // Closes the sheet while it is open; once it has closed, pops the route.
    void close();

    PageBuilder m_page;
    BackgroundBuilder m_background;
    bool m_backgroundBuilt = false;
    bool m_sheetShown = false;
    QPointer<QWidget> m_sheet;
};

} // namespace tovrik
