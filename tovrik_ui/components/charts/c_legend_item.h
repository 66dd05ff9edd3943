#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QMargins>

#include <functional>
#include <optional>

namespace tovrik_ui {

class CSmallOutlinedButton;

// The options of a CLegendItem.
struct CLegendItemOptions {
    QColor color;
    UiText label;
    IconData icon{};                      // drawn instead of the swatch
    IconData selectedIcon{};              // drawn instead of `icon` while selected
    std::optional<QString> value{};       // shown in brackets after the label
    std::optional<double> percentage{};   // shown in brackets after the label
    bool isSelected = false;
    bool isExpandable = false;
    bool isExpanded = false;
    std::function<void()> onTap{};
    QMargins padding{12, 8, 12, 8};
    UiText actionLabel{};                 // the button a selected item shows
    std::function<void()> onAction{};
};

// One entry of a chart's legend, as narrow as its content: a 12 × 12 swatch (bordered in the
// primary text colour while selected) or a 16 icon, the label (bold while selected), the value
// and percentage in brackets ("(42 • 35%)"), an expand caret for a group, and while selected an
// outlined action button. A selected item with an action sits on a filled rounded box.
class CLegendItem : public TappableWidget {
    Q_OBJECT
public:
    using Options = CLegendItemOptions;

    explicit CLegendItem(Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_opts; }
    // The bracketed text as shown ("(42 • 35%)", "(42)", "(10%)"; empty without value and percentage).
    QString valueText() const;
    // The action button (only while selected with an action label).
    CSmallOutlinedButton *actionButton() const { return m_button; }
    // The fill of the box now (transparent unless selected with an action).
    QColor boxColor() const;
    QRectF labelRect() const { return geometryFor(width()).label; }
    QRectF markerRect() const { return geometryFor(width()).marker; }
    QRectF caretRect() const { return geometryFor(width()).caret; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString accessibleText() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QPainterPath inkShape() const override;

private:
    struct Geometry {
        QRectF marker, label, valueOpen, bullet, valueClose, caret, button;
    };
    Geometry geometryFor(int width) const;
    qreal markerSize() const { return m_opts.icon.isNull() ? 12 : 16; }
    const TextBlock &labelBlock() const;
    // The bracket texts: "(value" and "percentage)" around the bullet, or the whole text in the first.
    const TextBlock &openBlock() const;
    const TextBlock &closeBlock() const;
    const TextBlock &bulletBlock() const;
    bool hasBoth() const { return m_opts.value.has_value() && m_opts.percentage.has_value(); }
    bool hasBrackets() const { return m_opts.value.has_value() || m_opts.percentage.has_value(); }
    qreal rowHeight() const;

    Options m_opts;
    ShownText m_label;
    mutable TextBlock m_open, m_close, m_bullet;
    CSmallOutlinedButton *m_button = nullptr;
};

} // namespace tovrik_ui
