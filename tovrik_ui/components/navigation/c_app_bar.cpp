/*
 * Assembles the bar once, in the constructor, as a single row of leading button, title area and
 * actions; the config is not kept, so later changes to it have no effect. The title area only
 * receives taps and draws nothing itself, while the title inside it measures and paints its own
 * text and icon. The bar itself paints just the background.
 */
#include "tovrik_ui/components/navigation/c_app_bar.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr int appBarIconSize = 24, iconGap = 8;

// The title area: a tap area around the title view, the title and its icon.
class AppBarTitleArea : public TappableWidget {
public:
    using TappableWidget::TappableWidget;

protected:
    bool inkEnabled() const override { return false; }
    void paintEvent(QPaintEvent *) override {}
};

// The title on one line, cut with "…", and the icon 8 after it.
class AppBarTitle : public KitWidget {
public:
    AppBarTitle(const UiText &title, IconData icon) : m_title(title), m_icon(icon)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Presses on the title pass through to the title area under it, which runs the tap.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool showsIcon() const { return !m_icon.isNull(); }

    QSize sizeHint() const override
    {
        const QSizeF line = block().lineSize();
        const qreal icon = showsIcon() ? iconGap + appBarIconSize : 0;
        // Rounded up so that a fraction of a pixel does not cut the text: a line of 99.2 with the
        // icon needs 131.2 and asks for 132.
        return {static_cast<int>(std::ceil(line.width() + icon)), static_cast<int>(std::ceil(std::max<qreal>(line.height(), appBarIconSize)))};
    }
    // A minimum width of 0 lets the row squeeze the title below its text width, and the line is
    // then cut instead of widening the bar.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal icon = showsIcon() ? iconGap + appBarIconSize : 0;
        // The icon's 32 pixels are set aside before the line is fitted, so a long title cannot
        // push it out. The icon then follows the width drawn: at a width of 200 the text may use
        // 168, and if it takes 90 the icon starts at 98.
        const qreal drawn = block().paintLine(painter, QRectF(0, 0, std::max<qreal>(0, width() - icon), height()));
        if (showsIcon())
            IconPainter::paint(painter, QRectF(drawn + iconGap, (height() - appBarIconSize) / 2.0, appBarIconSize, appBarIconSize), m_icon,
                               appBarIconSize, scheme().textTertiary);
    }

private:
    // Fetched for each measuring and painting with the current texts and scheme, so neither is
    // held from construction.
    const TextBlock &block() const { return m_title.block(texts(), scheme().textStyles.black24Primary()); }

    ShownText m_title;
    IconData m_icon;
};
} // namespace

CAppBar::CAppBar(const Config &config, QWidget *parent) : KitWidget(parent)
{
    setFixedHeight(preferredHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Of the 72 pixels of height, these margins leave 48 for the content.
    row->setContentsMargins(12, 8, 12, 16);
    row->setSpacing(0);
    if (config.leading) {
        row->addWidget(config.leading, 0, Qt::AlignVCenter);
        row->addSpacing(16);
    }
    m_titleArea = new AppBarTitleArea;
    m_titleArea->setObjectName(QStringLiteral("titleArea"));
    m_titleArea->setOnTap(config.onTitleTap);
    auto *title = new QHBoxLayout(m_titleArea);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);
    if (config.titleView)
        title->addWidget(config.titleView, 0, Qt::AlignVCenter);
    if (config.title) {
        // The icon shows only beside a title.
        m_titleText = new AppBarTitle(*config.title, config.titleIcon);
        title->addWidget(m_titleText, 1, Qt::AlignVCenter);
    } else {
        // Without a title the stretch takes the free width, which keeps the title view at the
        // left.
        title->addStretch();
    }
    row->addWidget(m_titleArea, 1);
    if (!config.actions.isEmpty()) {
        row->addSpacing(16);
        for (QWidget *action : config.actions)
            row->addWidget(action, 0, Qt::AlignVCenter);
    }
}

// The cast holds because the constructor is the only place that sets m_titleText, and it stores an
// AppBarTitle.
bool CAppBar::showsTitleIcon() const { return m_titleText && static_cast<AppBarTitle *>(m_titleText)->showsIcon(); }

QSize CAppBar::sizeHint() const { return {KitWidget::sizeHint().width(), preferredHeight}; }

void CAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().background);
}

} // namespace tovrik_ui
