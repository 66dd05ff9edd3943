#pragma once

#include "tovrik_ui/animation/spring_animation.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_block.h"


#include <functional>
#include <memory>
#include <optional>

namespace tovrik_ui {

class BoxShadowCaster;
class InkRipple;
class PressScale;

// The optional settings of a CMultiToggleButton.
struct CMultiToggleButtonOptions {
    QList<IconData> icons{}; // one per option; missing or null entries: no icon
    bool contained = false;
    std::optional<CSurfaceType> surfaceType{}; // giving one also makes the button contained
    bool scrollable = false;
    bool expanded = false;
    QList<QColor> selectionColors{}; // one per option; beyond its end: primary
};

// The segmented selector: one of several text options is selected, and a coloured indicator
// slides on a spring from the old to the new selection. The options wrap (12 apart), or with
// `expanded` fill the width in rows of equal buttons (8 apart). Contained (or given a surface type), it
// sits on a panel with padding 8. The scrolling strip is a touch-platform layout: on desktops
// `scrollable` has no effect. The caller owns the selection: a tap reports the option's index
// and the caller passes the new index back. Tab reaches the selected option; the arrow keys move
// between the options and Space or Enter chooses the one the focus ring is on.
class CMultiToggleButton : public KitWidget {
    Q_OBJECT
public:
    using Options = CMultiToggleButtonOptions;

    // Rows of option indexes for the expanded layout: each row's buttons share its width, so a row
    // holds only as many as its widest option allows, and the rows hold as even numbers of options
    // as fit.
    static QList<QList<int>> calculateRowDistribution(const QList<qreal> &naturalWidths, qreal availableWidth, bool contained);
    // Whether this platform offers the scrolling strip (touch platforms only; never on desktops).
    static bool offersScrollingStrip();

    CMultiToggleButton(const QList<UiText> &options, int selectedIndex, std::function<void(int)> onChanged,
                       Options settings = {}, QWidget *parent = nullptr);
    ~CMultiToggleButton() override;

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    void setOptions(const QList<UiText> &options);
    // The text of an option as shown now.
    QString optionText(int index) const;
    bool isContained() const { return m_opts.contained || m_opts.surfaceType.has_value(); }
    qreal cornerRadius() const { return isContained() ? 8 : 12; }
    QColor selectionColor() const;

    // The options' rectangles in this widget, and the indicator's current rectangle (empty when hidden).
    QList<QRectF> buttonRects() const { return m_rects; }
    QRectF indicatorRect() const;
    // Simulates a tap on an option.
    void tapOption(int index);
    // The option the keyboard is on (the arrows move it; Space or Enter chooses it).
    int focusedOption() const { return m_focused; }
    // The ink splash of an option's tap area (absent before its first press).
    const InkRipple *inkOf(int index) const { return index < m_inks.size() ? m_inks[index] : nullptr; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    QPainterPath focusRingShape() const override;
    void languageChanged() override { relayout(false); }

private:
    IconData iconAt(int index) const;
    // The option's text laid out in regular 14 (colours are given when painting).
    const TextBlock &textAt(int index) const;
    QList<QRectF> computeRects(qreal width, qreal *height) const;
    void relayout(bool animate);
    int optionAt(QPointF pos) const;
    PressScale *pressFor(int index);
    InkRipple *inkFor(int index);

    QList<UiText> m_options;
    mutable QList<TextBlock> m_texts;
    int m_selected;
    std::function<void(int)> m_onChanged;
    Options m_opts;
    QList<QRectF> m_rects;
    std::array<std::unique_ptr<SpringAnimation>, 4> m_edges; // left, top, right, bottom
    bool m_indicatorPlaced = false;
    TimedAnimation m_textFade;
    int m_previousSelected = -1;
    int m_pressed = -1;
    int m_focused = 0;
    QList<PressScale *> m_presses;
    QList<InkRipple *> m_inks;
    std::unique_ptr<BoxShadowCaster> m_shadowCaster; // the panel's, when given a surface type
};

} // namespace tovrik_ui
