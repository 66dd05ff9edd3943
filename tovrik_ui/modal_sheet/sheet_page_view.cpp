/*
 * Shows a page as layers placed by hand: a top bar host, a scrolling view below it, and an
 * optional action bar over a backdrop at the bottom edge. The constructor calls the page's
 * factories once and takes their widgets as children; layoutChildren() positions them on resizes
 * and layout requests. Height requests go the other way: a change in the content or a bar becomes
 * naturalHeightChanged(), and the holder can then ask naturalHeight() for the new value.
 */
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include "tovrik_ui/modal_sheet/asked_height.h"
#include "tovrik_ui/modal_sheet/rounded_fade_effect.h"
#include "tovrik_ui/modal_sheet/scroll_segments.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/theme/kit_widget.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace tovrik_ui {

// The top bar layer: always present and visible; its content fills it less the elevation, under
// which the bar casts its shadow.
class SheetTopBar : public KitWidget {
public:
    SheetTopBar(int elevation, std::optional<QColor> shadow, QWidget *parent)
        : KitWidget(parent), m_elevation(elevation), m_shadow(shadow)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_elevation <= 0)
            return;
        QPainter painter(this);
        const QColor shadow = m_shadow.value_or(scheme().shadow);
        // With a height of 60 and an elevation of 4, the shadow runs from its full colour at y 56
        // to transparent at y 60.
        QLinearGradient fade(0, height() - m_elevation, 0, height());
        fade.setColorAt(0, shadow);
        fade.setColorAt(1, QColor(shadow.red(), shadow.green(), shadow.blue(), 0));
        painter.fillRect(QRect(0, height() - m_elevation, width(), m_elevation), fade);
    }

private:
    int m_elevation;
    std::optional<QColor> m_shadow;
};

// Under the sticky action bar: the page's fill, fading in above the bar, so the content that
// scrolls beneath the bar does not show through it.
class ActionBarBackdrop : public KitWidget {
public:
    static constexpr int fade = 16;

    ActionBarBackdrop(const SheetPageView *page, QWidget *parent) : KitWidget(parent), m_page(page)
    {
        // The backdrop reaches above the bar, so clicks on that strip have to pass through to the
        // content under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Asked at each paint, so a changed scheme shows at the next repaint without being stored
        // here.
        const QColor fill = m_page->background(scheme());
        QLinearGradient gradient(0, 0, 0, fade);
        gradient.setColorAt(0, QColor(fill.red(), fill.green(), fill.blue(), 0));
        gradient.setColorAt(1, fill);
        painter.fillRect(QRect(0, 0, width(), fade), gradient);
        painter.fillRect(QRect(0, fade, width(), height() - fade), fill);
    }

private:
    // Not owned; the page is also the parent, so it outlives the painting done here.
    const SheetPageView *m_page;
};

SheetPageView::SheetPageView(const PagedSheetPage &page, const SheetTheme &theme, QWidget *parent)
    : QWidget(parent), m_page(page), m_theme(theme), m_navBarHeight(page.navBarHeight.value_or(theme.navBarHeight))
{
    m_topBarHost = new SheetTopBar(theme.topBarElevation, theme.shadowColor, this);
    if (page.topBar) {
        m_topBarContent = page.topBar();
        // A factory may return null; the host then keeps its height and shadow with nothing
        // inside.
        if (m_topBarContent)
            m_topBarContent->setParent(m_topBarHost);
    }
    // A page without a content factory gets an empty group, so m_scroll is never null and the
    // other methods use it unchecked.
    m_scroll = new SegmentScrollView(new SegmentGroup(page.mainContent ? page.mainContent() : QList<QWidget *>{}), this);
    m_scroll->setObjectName(QStringLiteral("sheetContent"));
    m_scroll->setFillViewport(page.forceMaxHeight);
    m_scroll->setController(page.scrollController);
    connect(m_scroll, &SegmentScrollView::contentHeightChanged, this, &SheetPageView::naturalHeightChanged);
    if (page.stickyActionBar) {
        m_actionBar = page.stickyActionBar();
        if (m_actionBar) {
            m_actionBarBackdrop = new ActionBarBackdrop(this, this);
            m_actionBar->setParent(this);
        }
    }
    // The top bar stays over content that may scroll beneath its shadow.
    m_topBarHost->raise();
    if (m_actionBar) {
        // The order matters: the backdrop goes over the content first, then the bar over the
        // backdrop.
        m_actionBarBackdrop->raise();
        m_actionBar->raise();
    }
}

QColor SheetPageView::background(const CustomColorScheme &scheme) const
{
    if (m_page.schemeBackground)
        return scheme.background;
    return m_page.backgroundColor.value_or(m_theme.background(scheme));
}

int SheetPageView::actionBarHeight(int width) const { return m_actionBar ? askedHeight(m_actionBar, width) : 0; }

int SheetPageView::naturalHeight(int width) const
{
    // The action bar overlaps the content instead of adding to it: a top bar of 60, content of 300
    // and an action bar of 80 give 360, while content of 50 gives 60 + 80 = 140.
    return m_navBarHeight + std::max(m_scroll->contentHeight(width), actionBarHeight(width));
}

void SheetPageView::clipParts(std::optional<CornerRadii> radii)
{
    if (!radii) {
        RoundedFadeEffect::remove(m_topBarHost);
        // Null when the page has no action bar, which both remove() and apply() accept.
        RoundedFadeEffect::remove(m_actionBar);
        return;
    }
    // Only the parts that reach a rounded corner are cut to it.
    RoundedFadeEffect::apply(m_topBarHost, CornerRadii{radii->topLeft, radii->topRight, 0, 0}, 1);
    // When both lower radii are 0 this asks for an opaque square, and apply() takes the effect
    // off.
    RoundedFadeEffect::apply(m_actionBar, CornerRadii{0, 0, radii->bottomRight, radii->bottomLeft}, 1);
}

void SheetPageView::layoutChildren()
{
    const int w = width(), h = height();
    m_topBarHost->setGeometry(0, 0, w, m_navBarHeight);
    // Stopping short of the elevation leaves the host's shadow uncovered; the lower bound covers
    // an elevation greater than the bar's height.
    if (m_topBarContent)
        m_topBarContent->setGeometry(0, 0, w, std::max(0, m_navBarHeight - m_theme.topBarElevation));
    m_scroll->setGeometry(0, m_navBarHeight, w, std::max(0, h - m_navBarHeight));
    if (m_actionBar) {
        const int bar = actionBarHeight(w);
        m_actionBar->setGeometry(0, h - bar, w, bar);
        // In a page 500 high with a bar of 80, the bar starts at 420 and the backdrop at 404,
        // leaving 16 for the fade.
        m_actionBarBackdrop->setGeometry(0, h - bar - ActionBarBackdrop::fade, w, bar + ActionBarBackdrop::fade);
    }
}

void SheetPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool SheetPageView::event(QEvent *event)
{
    // The action bar (or the top bar) asks for another size.
    if (event->type() == QEvent::LayoutRequest) {
        // Laid out at the present size first, because a holder that keeps the page's size sends no
        // resize to do it.
        layoutChildren();
        emit naturalHeightChanged();
    }
    return QWidget::event(event);
}

} // namespace tovrik_ui
