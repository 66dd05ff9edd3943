#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/modal_sheet/modal_sheet_type.h"
#include "tovrik_ui/modal_sheet/paged_sheet_page.h"
#include "tovrik_ui/modal_sheet/sheet_theme.h"
#include "tovrik_ui/screen/navigation_observers.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>

namespace tovrik_ui {

class CButton;
class SheetPageView;
class SheetPanel;

// How a modal sheet is presented.
using ModalSheetTypeBuilder = std::function<ModalSheetType(QWidget *context)>;
// Wraps the view of a sheet's page.
using SheetContentDecorator = std::function<QWidget *(QWidget *pageContent)>;

// The options of a paged modal sheet.
struct PagedModalSheetOptions {
    // The presentation, asked again at every resize of the window (none: a bottom sheet).
    ModalSheetTypeBuilder modalTypeBuilder{};
    // Whether the sheet may be dragged away (a page may say otherwise; none: the theme's).
    std::optional<bool> enableDrag{};
    // Whether the drag handle shows (none: while dragging is enabled, on types that show one).
    std::optional<bool> showDragHandle{};
    // Whether a tap on the barrier (or Escape) closes the sheet.
    bool barrierDismissible = true;
    // Run on a tap on the barrier (or Escape) instead of closing the sheet.
    std::function<void()> onBarrierTap;
    // Wraps every page's view (keyboard dismissal, keeping providers alive).
    SheetContentDecorator pageContentDecorator{};
    SheetTheme theme{};
};

// A modal sheet holding a stack of pages (PagedSheetPage), shown over the whole window: a barrier
// dims what lies below and blocks it, and the sheet stands at the bottom edge, in the centre or at
// the end edge (ModalSheetType), as the caller's type function says at opening and again at every
// resize of the window. The top page shows; pushing, popping and replacing pages cross-fades to the
// new top page while the sheet takes its height.
//
// The page-list builder runs once, when the sheet opens, with the sheet as its context. Views
// inside the sheet find the provider container of the view that opened it, the theme of its window,
// and the sheet itself (PagedModalSheet::of) to push, pop or close. Opening is a navigation for the
// observers placed above the opening view (NavigationObservers): the window gives way to the sheet, and closing gives it back to
// the window. Closing (a tap on the barrier, Escape, a drag past the threshold, dismiss()) plays the type's closing motion, removes the sheet
// and completes closed() once; closing again, or closing a sheet already gone, does nothing, and
// never closes anything else.
class PagedModalSheet : public QWidget {
    Q_OBJECT
public:
    using PageListBuilder = std::function<QList<PagedSheetPage>(QWidget *sheetContext)>;

    // How long the cross-fade between two pages takes.
    static constexpr int pageTransitionMs = 300;
    // How long a released drag that does not close takes to settle back.
    static constexpr int settleBackMs = 200;

    using Options = PagedModalSheetOptions;

    // Opens a sheet over `context`'s window with the pages of `pageListBuilder` (the last one on
    // top). Throws std::invalid_argument when the builder gives no pages.
    static PagedModalSheet *show(QWidget *context, const PageListBuilder &pageListBuilder, Options options = {});
    // The sheet holding `widget` (null outside every sheet).
    static PagedModalSheet *of(const QWidget *widget);
    // Makes `button` its page's main button: Enter in the page's only text field (a one-line form)
    // taps it, unless it is shown disabled.
    static void setMainButton(CButton *button);

    ~PagedModalSheet() override;

    // Completes once, when the sheet has gone.
    QFuture<void> closed() { return m_closed.future(); }
    bool isClosing() const { return m_closing; }
    // Closes the sheet with its closing motion; does nothing when it is already closing.
    void dismiss();

    // The page stack (operations while the sheet closes change nothing).
    void pushPage(const PagedSheetPage &page);
    // Removes the top page; false (and nothing removed) when only one is left.
    bool popPage();
    // Removes every page above the topmost page with `pageId`; false when there is none.
    bool removeAbove(const QString &pageId);
    // Replaces every page with `newPages`, the last one on top. Throws std::invalid_argument
    // ("newPages must not be empty.") for an empty list and keeps the pages as they are.
    void replaceAllPages(const QList<PagedSheetPage> &newPages);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    QList<std::optional<QString>> pageIds() const;
    const PagedSheetPage &currentPage() const;
    // The view of the top page.
    SheetPageView *currentPageView() const;

    ModalSheetType type() const { return m_type; }
    // The sheet itself (its geometry in the window).
    QWidget *panel() const;
    QWidget *dragHandle() const { return m_dragHandle; }
    bool isDragEnabled() const;
    // The barrier's colour now (it fades in and out with the sheet).
    QColor barrierColor() const;
    const Options &options() const { return m_options; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class SheetPanel;
    struct Entry {
        PagedSheetPage page{};
        QPointer<SheetPageView> view{};
        QPointer<QWidget> shown{}; // the view as decorated
    };

    PagedModalSheet(QWidget *window, Options options);
    void open();
    void barrierTapped();
    // Enter in a one-line form of the top page: its main button's tap.
    void submitOneLineForm();
    // The progress of the opening or closing motion (0 away, 1 shown).
    qreal progress() const;
    void readType();
    // Makes (when needed) and shows the view of the top page, fading from `outgoing`.
    void showTop(QWidget *outgoing, bool deleteOutgoing);
    QWidget *viewOf(Entry &entry);
    void finishTransition();
    void place();
    void applyEffects(qreal opacity);
    int targetHeight() const;
    void releaseEntry(Entry &entry);
    void finishClosing();

    // Dragging the sheet towards its dismiss direction.
    void dragStarted(QPointF position);
    void dragMoved(QPointF position);
    void dragEnded();
    qreal dragExtent() const;

    Options m_options;
    // Told of the opening and of the closing.
    QList<NavigationObserverPtr> m_observers;
    ModalSheetType m_type = ModalSheetType::bottomSheet;
    QList<Entry> m_pages;
    SheetPanel *m_panel;
    QWidget *m_dragHandle;
    TimedAnimation m_motion;
    qreal m_closingFrom = 1;
    bool m_closing = false;
    QPromise<void> m_closed;
    bool m_barrierPressed = false;
    QPointer<QWidget> m_previousFocus;

    TimedAnimation m_transition;
    QPointer<QWidget> m_outgoing;
    bool m_deleteOutgoing = false;
    int m_transitionFromHeight = 0;

    bool m_dragging = false;
    qreal m_dragOffset = 0;
    QPointF m_dragStart;
    QPointF m_lastDragPosition;
    qint64 m_lastDragTime = 0;
    qreal m_dragVelocity = 0;
    TimedAnimation m_settle;
    qreal m_settleFrom = 0;
};

} // namespace tovrik_ui
