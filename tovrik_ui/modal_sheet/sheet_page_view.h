#pragma once

#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/modal_sheet/sheet_theme.h"
#include "tovrik_ui/utils/box_painter.h"

#include <QPointer>
#include <QWidget>

namespace tovrik_ui {

class SegmentScrollView;
class SheetTopBar;

// How a paged modal sheet shows one page: the top bar at the top, the content scrolling below it
// down to the sheet's bottom edge, and the sticky action bar pinned over the content at that edge.
// The action bar stands on the page's fill (fading in just above it), so content scrolling beneath
// does not show through. Made from the page's factories when the sheet first shows the page.
class SheetPageView : public QWidget {
    Q_OBJECT
public:
    SheetPageView(const PagedSheetPage &page, const SheetTheme &theme, QWidget *parent = nullptr);

    const PagedSheetPage &page() const { return m_page; }
    int navBarHeight() const { return m_navBarHeight; }
    // The page's top bar content, its scrolling view and its action bar (null when it has none).
    QWidget *topBar() const { return m_topBarContent; }
    SegmentScrollView *scrollView() const { return m_scroll; }
    QWidget *stickyActionBar() const { return m_actionBar; }
    // The fill of the page and its top bar.
    QColor background(const CustomColorScheme &scheme) const;

    // The height the page asks for at `width`: the top bar, then the content (at least as high as
    // the action bar over it).
    int naturalHeight(int width) const;
    // Cuts the top bar and the action bar to the corners of the sheet (none: leaves them as they
    // are, while an effect further up draws the page).
    void clipParts(std::optional<CornerRadii> radii);

signals:
    void naturalHeightChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int actionBarHeight(int width) const;
    void layoutChildren();

    PagedSheetPage m_page;
    SheetTheme m_theme;
    int m_navBarHeight;
    SheetTopBar *m_topBarHost;
    QWidget *m_topBarContent = nullptr;
    SegmentScrollView *m_scroll;
    QWidget *m_actionBar = nullptr;
    QWidget *m_actionBarBackdrop = nullptr;
};

} // namespace tovrik_ui
