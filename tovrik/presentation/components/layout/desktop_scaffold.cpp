#include "tovrik/presentation/components/layout/desktop_scaffold.h"

#include "tovrik/presentation/components/layout/desktop_sidebar.h"
#include "tovrik/presentation/pages/items/detail_panel/desktop_item_detail_panel.h"
#include "tovrik/presentation/providers/items_filter_providers.h"
#include "tovrik/presentation/providers/selected_item.h"
#include "tovrik/presentation/utils/screen_size_utils.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/animation/motion_wrapper.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/window_resize_follower.h"

#include <QEvent>
#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

// The detail panel sliding in from the right (ease-out cubic) while fading in with the raw
// progress; going out it plays the same backwards.
class SlidingPanel : public MotionWrapper {
public:
    explicit SlidingPanel(QWidget *child) : MotionWrapper(child) { setObjectName(QStringLiteral("detail_panel")); }
    void setProgress(qreal t)
    {
        const qreal slide = 1 - curves::easeOutCubic(t);
        setTransform({.opacity = t, .scale = 1, .offset = QPointF(slide * width(), 0)});
    }
};

// The region right of the desktop layout: the sliding panel while it is shown or going out, else
// an empty box of no size.
class DetailRegion : public QWidget {
public:
    static constexpr int switchMs = 250;

    DetailRegion() : m_switch(switchMs, curves::linear, this)
    {
        setObjectName(QStringLiteral("empty"));
        Row{}.attachTo(this); // holds the panel from its first showing
        setFixedWidth(0);
        connect(&m_switch, &TimedAnimation::valueChanged, this, [this](qreal t) { applyProgress(m_shown ? t : m_from * (1 - t)); });
        connect(&m_switch, &TimedAnimation::finished, this, [this] {
            if (!m_shown)
                dropPanel();
        });
    }

    QWidget *panel() const { return m_panel; }

    void setShown(bool shown)
    {
        if (shown == m_shown)
            return;
        m_shown = shown;
        if (shown) {
            if (!m_panel) {
                m_panel = new SlidingPanel(new DesktopItemDetailPanel);
                layout()->addWidget(m_panel);
                setObjectName(QStringLiteral("detail_panel_region"));
            }
            setFixedWidth(DesktopItemDetailPanel::panelWidth);
            applyProgress(0);
        } else {
            m_from = m_panel ? m_progress : 0;
        }
        m_switch.start();
    }

private:
    void applyProgress(qreal t)
    {
        m_progress = t;
        if (m_panel)
            m_panel->setProgress(t);
    }
    void dropPanel()
    {
        delete m_panel.data();
        setFixedWidth(0);
        setObjectName(QStringLiteral("empty"));
    }

    TimedAnimation m_switch;
    QPointer<SlidingPanel> m_panel;
    bool m_shown = false;
    qreal m_progress = 0;
    qreal m_from = 0;
};

DesktopScaffold::DesktopScaffold(QWidget *mobileLayout, QWidget *desktopLayout, QWidget *parent)
    : QWidget(parent), m_mobile(mobileLayout), m_desktop(new QWidget), m_detail(new DetailRegion)
{
    setObjectName(QStringLiteral("desktopScaffold"));
    // One of the two layouts shows at a time; neither is built before the scaffold sits in a scope.
    m_mobile->hide();
    m_desktop->hide();
    m_desktop->setObjectName(QStringLiteral("desktopRow"));
    m_sidebar = new DesktopSidebar(true);
    Row{m_sidebar, grow(desktopLayout), m_detail}.attachTo(m_desktop);
    Column{m_mobile, m_desktop}.attachTo(this);
    // Bound before the first layout (the binding shows with the scaffold, ahead of its own show).
    ConsumerView::bind(this, [this](ViewRef &ref) {
        m_bound = true;
        m_showDashboard = ref.read(showDashboardProvider);
        ref.listen(showDashboardProvider, [this](const bool &show) {
            m_showDashboard = show;
            relayout();
        });
    });
    new WindowResizeFollower(this, [this] { relayout(); });
}

DesktopScaffold::~DesktopScaffold() = default;

bool DesktopScaffold::showsMobileLayout() const
{
    return !m_mobile->isHidden();
}

QWidget *DesktopScaffold::detailRegion() const
{
    return m_detail->panel() ? static_cast<QWidget *>(m_detail->panel()) : m_detail;
}

void DesktopScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool DesktopScaffold::detailPanelStands(int windowWidth, bool dashboardDue)
{
    return ScreenSizeUtils::isDesktopWidth(windowWidth) && windowWidth >= detailPanelMinWidth && !dashboardDue;
}

void DesktopScaffold::relayout()
{
    if (!m_bound)
        return;
    const int w = ScreenSizeUtils::windowWidth(this);
    const bool mobile = !ScreenSizeUtils::isDesktopWidth(w);
    m_desktop->setVisible(!mobile);
    m_mobile->setVisible(mobile);
    const bool collapsed = w < ScreenSizeUtils::sideSheetMinWidth;
    // The first layout takes its width at once; later ones animate to it.
    m_sidebar->setCollapsed(collapsed, m_panelShown.has_value());
    const bool panel = !mobile && detailPanelStands(w, m_showDashboard);
    m_detail->setShown(panel);
    if (m_panelShown.value_or(false) && !panel) {
        // After the frame: the selection ends with the panel.
        QMetaObject::invokeMethod(
            this, [this] { ProviderScope::of(this).notifier(selectedItemProvider).clear(); }, Qt::QueuedConnection);
    }
    m_panelShown = panel;
}

} // namespace tovrik
