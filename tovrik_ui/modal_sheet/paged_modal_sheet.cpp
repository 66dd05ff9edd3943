/*
 * Runs a modal sheet as a child widget covering its whole window: it paints the barrier, holds a
 * stack of pages on a panel, and handles dragging, keyboard and closing. Showing it fills the
 * stack and opens it; page views are built when they first reach the top. Three animations
 * (opening and closing, page change, settling after a drag) and the drag offset feed one placing
 * step, which derives geometry and effects afresh from that state. Dismissal plays the opening
 * animation's progress backwards, then completes the closed future and deletes the sheet. Once
 * closing has begun, page changes and drags are refused.
 */
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"

#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/modal_sheet/rounded_fade_effect.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/focus_within.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace tovrik_ui {

namespace {
constexpr const char *mainButtonProperty = "sheetMainButton";
constexpr int dragHandleWidth = 32, dragHandleHeight = 4, dragHandleTop = 8;
} // namespace

// The sheet itself: its rounded fill in the top page's colour, the pages, and the drag gesture.
class SheetPanel : public KitWidget {
public:
    explicit SheetPanel(PagedModalSheet *sheet) : KitWidget(sheet), m_sheet(sheet)
    {
        setObjectName(QStringLiteral("sheetPanel"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Null while the stack is empty or the top page has no view yet; the theme's background
        // stands in then.
        const SheetPageView *view = m_sheet->currentPageView();
        const QColor fill = view ? view->background(scheme()) : m_sheet->m_options.theme.background(scheme());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        BoxPainter::paintBox(painter, QRectF(rect()), ModalSheetGeometry::radii(m_sheet->type(), layoutDirection()), fill);
    }
    // Presses that nothing inside took start a drag (when the sheet may be dragged); none reach
    // the barrier.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            m_sheet->dragStarted(event->globalPosition());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        m_sheet->dragMoved(event->globalPosition());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            m_sheet->dragEnded();
    }

private:
    PagedModalSheet *m_sheet;
};

// The drag handle at the top of a sheet that may be dragged away.
class SheetDragHandle : public QWidget {
public:
    SheetDragHandle(const SheetTheme &theme, QWidget *parent) : QWidget(parent), m_theme(theme)
    {
        setObjectName(QStringLiteral("dragHandle"));
        // The handle is decoration only: a press on it goes to what lies beneath, so it can start
        // a drag like the rest of the panel.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the height as radius gives fully round ends, 2 pixels for a height of 4.
        BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(height() / 2.0), m_theme.dragHandle(AppTheme::of(this)));
    }

private:
    SheetTheme m_theme;
};

// Returns a sheet parented to the window that deletes itself after closing, so the caller must not
// delete it or keep the bare pointer beyond that. An exception from the builder, or an empty page
// list, deletes the sheet before it is opened and reaches the caller.
PagedModalSheet *PagedModalSheet::show(QWidget *context, const PageListBuilder &pageListBuilder, Options options)
{
    // Opening a sheet is a navigation: what the window showed gives way to the sheet.
    const QList<NavigationObserverPtr> observers = NavigationObservers::of(context);
    for (const NavigationObserverPtr &observer : observers)
        observer->beginNavigation(context->window());
    auto *sheet = new PagedModalSheet(context->window(), std::move(options));
    // Kept so that dismiss() reports to the same observers that saw the sheet open.
    sheet->m_observers = observers;
    // The pages read the providers of the view that opened the sheet.
    if (foundation::ProviderContainer *container = ProviderScope::containerOf(context))
        ProviderScope::install(sheet, *container);
    QList<PagedSheetPage> pages;
    try {
        // The builder gets the sheet before it has pages, so its callbacks can capture it;
        // currentPage() is not yet valid during this call.
        pages = pageListBuilder(sheet);
    } catch (...) {
        delete sheet;
        throw;
    }
    if (pages.isEmpty()) {
        delete sheet;
        throw std::invalid_argument("newPages must not be empty.");
    }
    // Only the descriptions are stored here. viewOf() fills the two empty members when the page
    // first comes to the top, so lower pages cost no widgets until then.
    for (const PagedSheetPage &page : std::as_const(pages))
        sheet->m_pages.append({page, {}, {}});
    sheet->open();
    for (const NavigationObserverPtr &observer : observers)
        observer->completeNavigation(sheet);
    return sheet;
}

// The search starts at the widget itself, so passing a sheet returns that sheet; outside a sheet
// the result is null.
PagedModalSheet *PagedModalSheet::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<PagedModalSheet *>(const_cast<QWidget *>(w)))
            return sheet;
    }
    return nullptr;
}

// Marks the button with a dynamic property that submitOneLineForm() looks for when Enter is
// pressed.
void PagedModalSheet::setMainButton(CButton *button) { button->setProperty(mainButtonProperty, true); }

// The duration of 1 for m_motion is a placeholder: open() and dismiss() set the real one before
// each start.
PagedModalSheet::PagedModalSheet(QWidget *window, Options options)
    : QWidget(window), m_options(std::move(options)), m_motion(1, curves::linear), m_transition(pageTransitionMs, curves::easeInOut),
      m_settle(settleBackMs, curves::easeOutCubic)
{
    m_closed.start();
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new SheetPanel(this);
    m_dragHandle = new SheetDragHandle(m_options.theme, m_panel);
    m_dragHandle->hide();
    // Lets eventFilter() see the window's resizes, which the sheet has to follow.
    window->installEventFilter(this);
    connect(&m_motion, &TimedAnimation::valueChanged, this, &PagedModalSheet::place);
    // The same animation serves opening and closing, so its end removes the sheet only in the
    // second case.
    connect(&m_motion, &TimedAnimation::finished, this, [this] {
        if (m_closing)
            finishClosing();
    });
    connect(&m_transition, &TimedAnimation::valueChanged, this, &PagedModalSheet::place);
    connect(&m_transition, &TimedAnimation::finished, this, &PagedModalSheet::finishTransition);
    // Runs the offset down to zero from where the drag was released: from 80 pixels, a value of
    // 0.75 leaves 20.
    connect(&m_settle, &TimedAnimation::valueChanged, this, [this](qreal v) {
        m_dragOffset = m_settleFrom * (1 - v);
        place();
    });
}

PagedModalSheet::~PagedModalSheet()
{
    if (m_closing)
        qApp->removeEventFilter(this);
    // Gone with its window: whoever waits for the sheet learns it is gone.
    if (!m_closed.future().isFinished())
        m_closed.finish();
}

// The order matters: the type is read before the first placing, which depends on it, and the focus
// is remembered before the page is shown, since a field of the page may take it.
void PagedModalSheet::open()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    readType();
    m_previousFocus = QApplication::focusWidget();
    showTop(nullptr, false);
    QWidget::show();
    raise();
    // The sheet holds the keyboard (Tab stays inside, Escape closes) unless a field of its page
    // took the focus as it was shown.
    if (!focusWidget() || !focusWidget()->isVisible())
        setFocus(Qt::OtherFocusReason);
    m_motion.setDuration(ModalSheetTypeValues::of(m_type).openingMs);
    m_motion.start();
    // Puts the panel in its starting position without waiting for the first animation tick.
    place();
}

// Starts closing; further calls do nothing. The sheet stays alive until finishClosing().
void PagedModalSheet::dismiss()
{
    if (m_closing)
        return;
    // Must be read before m_closing is set, because progress() switches formula on that flag. A
    // sheet dismissed at 0.6 while still opening then closes from 0.6 instead of jumping to fully
    // shown.
    m_closingFrom = progress();
    m_closing = true;
    // Closing is a navigation back: the sheet gives way to the window below it.
    for (const NavigationObserverPtr &observer : std::as_const(m_observers))
        observer->beginNavigation(this);
    for (const NavigationObserverPtr &observer : std::as_const(m_observers))
        observer->completeNavigation(parentWidget());
    // A closing sheet takes no input: a second tap on a button that just wrote must not write again.
    qApp->installEventFilter(this);
    m_barrierPressed = false;
    m_dragging = false;
    // Stops the way back but keeps m_dragOffset, so a dragged sheet leaves from where it was
    // released.
    m_settle.stop();
    m_motion.setDuration(ModalSheetTypeValues::of(m_type).closingMs);
    m_motion.start();
    // Focus returns as closing starts, so typing reaches the window below during the animation.
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    place();
}

void PagedModalSheet::finishClosing()
{
    qApp->removeEventFilter(this);
    hide();
    if (!m_closed.future().isFinished())
        m_closed.finish();
    // Deferred because this runs inside a signal of m_motion, a member of the sheet; deleting at
    // once would destroy the animation while it is still emitting.
    deleteLater();
}

// How far the sheet is shown, from 0 to 1. While closing, the animation's own progress counts down
// from the starting share: from 0.6, halfway through gives 0.3.
qreal PagedModalSheet::progress() const
{
    return m_closing ? m_closingFrom * (1 - m_motion.progress()) : m_motion.progress();
}

// Asks for the presentation, a bottom sheet when no builder is set. It only stores the type and
// repaints the panel; callers must see to it that place() follows, or the geometry stays that of
// the old type.
void PagedModalSheet::readType()
{
    const ModalSheetType type = m_options.modalTypeBuilder ? m_options.modalTypeBuilder(this) : ModalSheetType::bottomSheet;
    m_type = type;
    m_panel->update();
}

// --- the page stack ---

QList<std::optional<QString>> PagedModalSheet::pageIds() const
{
    QList<std::optional<QString>> ids;
    for (const Entry &entry : m_pages)
        ids.append(entry.page.id);
    return ids;
}

// Needs a non-empty stack; isDragEnabled() checks that before calling.
const PagedSheetPage &PagedModalSheet::currentPage() const { return m_pages.last().page; }

SheetPageView *PagedModalSheet::currentPageView() const { return m_pages.isEmpty() ? nullptr : m_pages.last().view.data(); }

QWidget *PagedModalSheet::panel() const { return m_panel; }

// Builds the widgets of an entry on first use and returns the same ones afterwards, so a page
// covered by another keeps its state. `view` is the page view itself, while `shown` is what the
// panel holds: the decorator's widget, or the view when there is no decorator or it returns null.
QWidget *PagedModalSheet::viewOf(Entry &entry)
{
    if (!entry.shown) {
        // Parented at once: its views find the sheet's provider scope as they are measured.
        auto *view = new SheetPageView(entry.page, m_options.theme, m_panel);
        connect(view, &SheetPageView::naturalHeightChanged, this, &PagedModalSheet::place);
        entry.view = view;
        entry.shown = m_options.pageContentDecorator ? m_options.pageContentDecorator(view) : view;
        if (!entry.shown)
            entry.shown = view;
        // A decorator may return a widget with another parent or none. Reparenting hides a widget
        // in Qt, so showTop() shows it explicitly afterwards.
        entry.shown->setParent(m_panel);
    }
    return entry.shown;
}

// For pages that leave the stack without being seen. An entry that never reached the top has no
// widgets, and nothing happens.
void PagedModalSheet::releaseEntry(Entry &entry)
{
    if (entry.shown) {
        entry.shown->hide();
        entry.shown->deleteLater();
    }
}

// Brings the last entry to the front and disposes of `outgoing`: in a visible sheet it cross-fades
// away, otherwise it is hidden at once. `deleteOutgoing` is false for a page that stays in the
// stack and must survive for the way back. The stack must already have its new top.
void PagedModalSheet::showTop(QWidget *outgoing, bool deleteOutgoing)
{
    QWidget *shown = viewOf(m_pages.last());
    shown->setGeometry(m_panel->rect());
    shown->show();
    shown->raise();
    // The page was just raised above its siblings, which would cover the handle.
    m_dragHandle->raise();
    if (outgoing && outgoing != shown && isVisible()) {
        m_outgoing = outgoing;
        m_deleteOutgoing = deleteOutgoing;
        // Taken before place() below resizes the panel; targetHeight() blends from this height to
        // the new page's.
        m_transitionFromHeight = m_panel->height();
        m_transition.start();
    } else if (outgoing && outgoing != shown) {
        outgoing->hide();
        if (deleteOutgoing)
            outgoing->deleteLater();
    }
    // Keyboard focus moves with the page.
    if (isVisible() && (!focusWidget() || !focusWidget()->isVisible()))
        setFocus(Qt::OtherFocusReason);
    place();
}

// Ends a page change, either because its time is up or because another change is about to start.
// There is one slot for an outgoing page, so the stack methods call this first; otherwise the
// earlier outgoing page would never be hidden or deleted.
void PagedModalSheet::finishTransition()
{
    if (m_transition.isRunning())
        m_transition.stop();
    if (m_outgoing) {
        RoundedFadeEffect::remove(m_outgoing);
        m_outgoing->hide();
        if (m_deleteOutgoing)
            m_outgoing->deleteLater();
    }
    m_outgoing = nullptr;
    place();
}

void PagedModalSheet::pushPage(const PagedSheetPage &page)
{
    if (m_closing)
        return;
    finishTransition();
    // Read before the append, after which the last entry is the new page.
    QWidget *outgoing = m_pages.last().shown;
    m_pages.append({page, {}, {}});
    showTop(outgoing, false);
}

// Returns false and changes nothing while closing or when one page is left, which keeps the stack
// from running empty.
bool PagedModalSheet::popPage()
{
    if (m_closing || m_pages.size() <= 1)
        return false;
    finishTransition();
    // The copy keeps the pointer to the popped widget, which showTop() deletes after the
    // cross-fade.
    const Entry top = m_pages.takeLast();
    showTop(top.shown, true);
    return true;
}

// Returns to the page with this id, and reports whether it is in the stack; it is also true when
// that page is already on top. With a, b, c, d and the id b, d fades out, c is released at once
// and b shows again.
bool PagedModalSheet::removeAbove(const QString &pageId)
{
    if (m_closing)
        return false;
    qsizetype index = m_pages.size() - 1;
    // Searching from the top means that, of several pages with one id, the uppermost is found.
    // Pages without an id do not match.
    while (index >= 0 && m_pages[index].page.id != pageId)
        --index;
    if (index < 0)
        return false;
    if (index == m_pages.size() - 1)
        return true;
    finishTransition();
    QWidget *outgoing = m_pages.last().shown;
    while (m_pages.size() > index + 1) {
        Entry removed = m_pages.takeLast();
        if (removed.shown != outgoing)
            releaseEntry(removed);
    }
    showTop(outgoing, true);
    return true;
}

// Swaps the whole stack and shows the last of the new pages. An empty list throws even while
// closing, since it is checked first and would leave the sheet without a top page.
void PagedModalSheet::replaceAllPages(const QList<PagedSheetPage> &newPages)
{
    if (newPages.isEmpty())
        throw std::invalid_argument("newPages must not be empty.");
    if (m_closing)
        return;
    finishTransition();
    QWidget *outgoing = m_pages.isEmpty() ? nullptr : m_pages.last().shown.data();
    for (Entry &entry : m_pages) {
        // The old top widget is spared here because it still has to fade out; showTop() takes care
        // of deleting it.
        if (entry.shown != outgoing)
            releaseEntry(entry);
    }
    m_pages.clear();
    for (const PagedSheetPage &page : newPages)
        m_pages.append({page, {}, {}});
    showTop(outgoing, true);
}

// --- placing ---

int PagedModalSheet::targetHeight() const
{
    const SheetPageView *view = currentPageView();
    const QSize max = ModalSheetGeometry::maxSize(m_type, size());
    int height = max.height();
    if (view && !ModalSheetTypeValues::of(m_type).forceMaxHeight && !view->page().forceMaxHeight)
        height = std::min(max.height(), view->naturalHeight(max.width()));
    // Moves the height along with the cross-fade: from 300 to 500, a value of 0.25 gives 350.
    if (m_transition.isRunning())
        height = qRound(m_transitionFromHeight + (height - m_transitionFromHeight) * m_transition.value());
    return height;
}

// The one place that turns state into geometry: window size, type, page height, animation progress
// and drag offset. It computes from scratch and accumulates nothing, so it may be called at any
// time and as often as needed; code that changes one of these inputs has to call it.
void PagedModalSheet::place()
{
    QWidget *window = parentWidget();
    if (!window || m_pages.isEmpty())
        return;
    // Must come first, as the steps below take the window's size from size().
    if (geometry() != window->rect())
        setGeometry(window->rect());
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect rest = ModalSheetGeometry::place(m_type, size(), targetHeight(), direction);
    const MotionTransform motion = ModalSheetGeometry::motion(m_type, progress(), m_closing, QSizeF(rest.size()), direction);
    QPointF offset = motion.offset;
    const SheetDismissDirection dismiss = ModalSheetTypeValues::of(m_type).dismissDirection;
    // The drag adds to the animation's offset, so a sheet dismissed mid-drag continues from there.
    // A positive offset means towards the closing edge, which is the left one in right-to-left
    // layouts; the dialog has no such direction and ignores it.
    if (dismiss == SheetDismissDirection::down)
        offset.ry() += m_dragOffset;
    else if (dismiss == SheetDismissDirection::toEnd)
        offset.rx() += direction == Qt::RightToLeft ? -m_dragOffset : m_dragOffset;
    m_panel->setGeometry(rest.translated(offset.toPoint()));
    // The outgoing page follows the panel too, so both pages keep the same size during a
    // cross-fade.
    for (QWidget *shown : {m_pages.last().shown.data(), m_outgoing.data()}) {
        if (shown)
            shown->setGeometry(m_panel->rect());
    }
    applyEffects(motion.opacity);
    // An explicit option wins over the presentation's default, even when dragging is off.
    const bool handle = m_options.showDragHandle.value_or(ModalSheetTypeValues::of(m_type).dragHandleWhileDraggable && isDragEnabled());
    m_dragHandle->setVisible(handle);
    m_dragHandle->setGeometry((m_panel->width() - dragHandleWidth) / 2, dragHandleTop, dragHandleWidth, dragHandleHeight);
    // Repaints the barrier, whose opacity follows the progress and the drag.
    update();
}

void PagedModalSheet::applyEffects(qreal opacity)
{
    // One effect per branch at most: on the whole sheet while it fades, on the two pages while
    // they cross-fade, else on the top page's top bar and action bar, cut to the sheet's corners.
    const CornerRadii radii = ModalSheetGeometry::radii(m_type, layoutDirection());
    const bool sheetFades = opacity < 1;
    // A fading sheet takes precedence over a page change, whose own effects are then removed.
    const bool pagesFade = !sheetFades && m_outgoing;
    if (sheetFades)
        RoundedFadeEffect::apply(m_panel, radii, opacity);
    else
        RoundedFadeEffect::remove(m_panel);
    const qreal v = m_transition.value();
    for (Entry &entry : m_pages) {
        // After a push the outgoing page is still in the stack, after a pop it is not; skipping it
        // here leaves both cases to the block below. Treated here as well, it would lose its fade
        // on each tick.
        if (entry.shown && entry.shown == m_outgoing)
            continue;
        const bool top = &entry == &m_pages.last();
        if (pagesFade && top)
            RoundedFadeEffect::apply(entry.shown, radii, v);
        else
            RoundedFadeEffect::remove(entry.shown);
        if (entry.view)
            entry.view->clipParts(top && !sheetFades && !pagesFade ? std::optional<CornerRadii>(radii) : std::nullopt);
    }
    if (m_outgoing) {
        // The two opacities add up to 1: at 0.3 the new page has 0.3 and the old one 0.7.
        if (pagesFade)
            RoundedFadeEffect::apply(m_outgoing, radii, 1 - v);
        else
            RoundedFadeEffect::remove(m_outgoing);
        // Finds the page view inside a decorator's widget. findChild() does not consider the
        // object it is called on, so the undecorated case needs the cast below.
        if (auto *view = m_outgoing->findChild<SheetPageView *>(); view)
            view->clipParts(std::nullopt);
        if (auto *view = qobject_cast<SheetPageView *>(m_outgoing.data()))
            view->clipParts(std::nullopt);
    }
}

QColor PagedModalSheet::barrierColor() const
{
    QColor color = m_options.theme.barrierColor;
    const qreal extent = dragExtent();
    // A panel without extent counts as not dragged, which avoids dividing by zero. With a theme
    // opacity of 0.5 and the sheet fully shown, a drag of 100 out of 400 gives 0.375.
    const qreal dragged = extent > 0 ? std::clamp<qreal>(m_dragOffset / extent, 0, 1) : 0;
    color.setAlphaF(color.alphaF() * progress() * (1 - dragged));
    return color;
}

namespace {
// The events a closing sheet swallows. Others, such as paint and timer events, must pass or the
// closing animation would not be seen.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

// Serves two installations: on the window for the sheet's whole life, and on the application while
// closing.
bool PagedModalSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The application filter sees events of all kinds of objects, so the widget check has to
    // precede the cast.
    if (m_closing && watched->isWidgetType() && isInputEvent(event->type())) {
        auto *widget = static_cast<QWidget *>(watched);
        // Limits the block to the sheet, leaving the window below usable. isAncestorOf() does not
        // count the widget itself, hence the first comparison.
        if (widget == this || isAncestorOf(widget))
            return true;
    }
    // The presentation is asked again at every resize of the window.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        readType();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void PagedModalSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), barrierColor());
}

// --- the barrier and the keyboard ---

void PagedModalSheet::barrierTapped()
{
    if (m_closing || !m_options.barrierDismissible)
        return;
    if (m_options.onBarrierTap)
        m_options.onBarrierTap();
    else
        dismiss();
}

void PagedModalSheet::mousePressEvent(QMouseEvent *event)
{
    // Nothing below the sheet takes input while it is open.
    event->accept();
    // A tap needs both press and release outside the panel, so a press that slides on or off it
    // does not close the sheet.
    m_barrierPressed = event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint());
}

void PagedModalSheet::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tapped = m_barrierPressed && event->button() == Qt::LeftButton
        && !m_panel->geometry().contains(event->position().toPoint());
    m_barrierPressed = false;
    if (tapped)
        barrierTapped();
}

void PagedModalSheet::wheelEvent(QWheelEvent *event) { event->accept(); }

void PagedModalSheet::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape)
        barrierTapped();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        submitOneLineForm();
}

// Presses the page's main button when Enter is hit in its only field. With two visible line edits,
// or a visible multi-line field, nothing happens, as the form may not be complete yet. Hidden
// fields do not count.
void PagedModalSheet::submitOneLineForm()
{
    // A one-line field lets Enter through to here (a multi-line one takes it as a new line).
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QWidget *page = m_pages.isEmpty() || m_closing ? nullptr : m_pages.last().shown.data();
    if (!field || !page || !page->isAncestorOf(field))
        return;
    const auto lines = page->findChildren<QLineEdit *>();
    const auto texts = page->findChildren<QPlainTextEdit *>();
    const auto shown = [](const QWidget *f) { return f->isVisible(); };
    if (std::count_if(lines.begin(), lines.end(), shown) != 1 || std::any_of(texts.begin(), texts.end(), shown))
        return;
    for (CButton *button : page->findChildren<CButton *>()) {
        // The first marked button that can really be tapped is used, and the search ends there so
        // that one Enter causes one tap.
        if (button->property(mainButtonProperty).toBool() && button->isVisible() && button->isEnabled() && button->hasTap()
            && !button->style().disabled) {
            button->tap();
            return;
        }
    }
}

bool PagedModalSheet::focusNextPrevChild(bool next)
{
    // Tab moves among the controls of the sheet's page only.
    moveFocusWithin(m_panel, next);
    // Reports the move as handled even if no control took the focus, so Qt does not carry it on to
    // the window below.
    return true;
}

// --- dragging ---

bool PagedModalSheet::isDragEnabled() const
{
    if (m_pages.isEmpty() || ModalSheetTypeValues::of(m_type).dismissDirection == SheetDismissDirection::none)
        return false;
    // The page's setting comes before the sheet's option, and that before the theme.
    return currentPage().enableDrag.value_or(m_options.enableDrag.value_or(m_options.theme.enableDrag));
}

qreal PagedModalSheet::dragExtent() const
{
    return ModalSheetTypeValues::of(m_type).dismissDirection == SheetDismissDirection::toEnd ? m_panel->width() : m_panel->height();
}

namespace {
// How far a move goes in the dismiss direction.
qreal along(SheetDismissDirection dismiss, Qt::LayoutDirection direction, QPointF delta)
{
    if (dismiss == SheetDismissDirection::down)
        return delta.y();
    if (dismiss == SheetDismissDirection::toEnd)
        return direction == Qt::RightToLeft ? -delta.x() : delta.x();
    return 0;
}
} // namespace

void PagedModalSheet::dragStarted(QPointF position)
{
    if (m_closing || !isDragEnabled())
        return;
    m_settle.stop();
    m_dragging = true;
    // A drag during the settling back continues from where the sheet is.
    m_dragStart = position;
    // During a drag m_settleFrom holds the offset the drag began with. Caught at 40 while settling
    // and moved 25 further, the sheet stands at 65.
    m_settleFrom = m_dragOffset;
    m_lastDragPosition = position;
    m_lastDragTime = AnimationClock::current()->now();
    m_dragVelocity = 0;
}

void PagedModalSheet::dragMoved(QPointF position)
{
    if (!m_dragging || m_closing)
        return;
    const SheetDismissDirection dismiss = ModalSheetTypeValues::of(m_type).dismissDirection;
    // Held at zero or more, so the sheet cannot be pulled past its resting place.
    m_dragOffset = std::max<qreal>(0, m_settleFrom + along(dismiss, layoutDirection(), position - m_dragStart));
    const qint64 now = AnimationClock::current()->now();
    // Moves within the same millisecond keep the last velocity, as there is no time to divide by.
    // Otherwise 14 pixels in 16 ms give 875 per second.
    if (now > m_lastDragTime)
        m_dragVelocity = along(dismiss, layoutDirection(), position - m_lastDragPosition) * 1000.0 / (now - m_lastDragTime);
    m_lastDragPosition = position;
    m_lastDragTime = now;
    place();
}

void PagedModalSheet::dragEnded()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const ModalSheetTypeValues values = ModalSheetTypeValues::of(m_type);
    // Speed or distance alone is enough: a bottom sheet 400 high closes at 700 pixels per second
    // or from 200 pixels on.
    if (m_dragVelocity >= values.flingVelocity || m_dragOffset >= values.closeThreshold * dragExtent()) {
        dismiss();
        return;
    }
    if (m_dragOffset > 0) {
        // From here on m_settleFrom is the starting offset of the way back, read by the settle
        // animation's handler.
        m_settleFrom = m_dragOffset;
        m_settle.start();
    }
}

} // namespace tovrik_ui
