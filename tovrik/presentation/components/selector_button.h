#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QPointer>

#include <utility>

namespace tovrik_ui {
class NavTooltip;
}

namespace tovrik {

// The button showing a selector's current choice (the organisation selector at the top of the
// sidebar). Expanded: a card-coloured panel (radius 12) holding, 14 in, a 40 square of primary
// at 20 % with the icon in primary, 12 apart from the title (bold 14) over the subtitle (regular
// 11, tertiary), and a trailing caret; both texts wrap, the button growing taller than 68 when
// they need it. Collapsed: only a 36 square, 8 in, with the title as a tooltip above it while
// hovered. A tap runs the action. As a warning, the square and the subtitle take the warning
// colour, and the collapsed tooltip adds the subtitle.
class SelectorButton : public tovrik_ui::TappableWidget {
    Q_OBJECT
public:
    static constexpr int expandedHeight = 68;
    static constexpr int collapsedSize = 52;

    SelectorButton(tovrik_ui::IconData icon, const tovrik_ui::UiText &title, const tovrik_ui::UiText &subtitle,
                   std::function<void()> onTap, bool collapsed = false, QWidget *parent = nullptr);
    ~SelectorButton() override;

    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    void setWarning(bool warning);
    bool isWarning() const { return m_warning; }
    QString subtitle() const { return textOf(m_subtitle.text()); }
    QString title() const { return textOf(m_title.text()); }
    // The tooltip shown now (collapsed and hovered), else null.
    tovrik_ui::NavTooltip *tooltip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override;
    void languageChanged() override { updateGeometry(); }

private:
    void hideTooltip();
    // The width the title and the subtitle wrap to in a button `width` wide.
    static qreal textWidthFor(qreal width);
    // The wrapped title and subtitle's heights.
    std::pair<qreal, qreal> textHeights(qreal textWidth) const;

    tovrik_ui::IconData m_icon;
    tovrik_ui::ShownText m_title;
    tovrik_ui::ShownText m_subtitle;
    bool m_collapsed;
    bool m_warning = false;
    QPointer<tovrik_ui::NavTooltip> m_tooltip;
};

} // namespace tovrik
