#pragma once

#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QMargins>

#include <optional>

namespace tovrik_ui {

enum class CButtonType { primary, primaryDisabled, secondary, tertiary, inset, dangerous };
enum class CButtonSize { small, medium, large };

// The main labelled button of forms and sheets. It looks disabled without a press callback or
// with the type primaryDisabled; a primaryDisabled button with a callback still calls it on tap,
// without the press effect. An enabled button shrinks while pressed. Its task runs with run()
// (tovrik_ui/screen/run.h), which shows the spinner while it works.
class CButton : public TappableWidget {
    Q_OBJECT
public:
    // Colours and metrics of a button as resolved against a scheme.
    struct Style {
        bool disabled;
        QColor content;
        QColor background;
        QMarginsF padding;
        qreal radius;
        qreal iconSize;
        qreal gap;
        TextStyle label; // with the content colour
    };
    static Style resolve(const CustomColorScheme &scheme, CButtonType type, CButtonSize size, bool hasCallback,
                         std::optional<QColor> background = std::nullopt);

    CButton(CButtonType type, CButtonSize size, const UiText &label, std::function<void()> onPressed = {},
            QWidget *parent = nullptr);

    void setLabel(const UiText &label);
    // A styled label; its runs take the content colour and label style where they set none.
    void setLabelSpan(TextSpanBuilder span);
    void setOnPressed(std::function<void()> onPressed) { setOnTap(std::move(onPressed)); }
    void setIcon(IconData icon);
    // A view placed after the icon (a 20 × 20 spinner while working); the button takes ownership.
    // Null removes the current one.
    void setLeading(QWidget *leading);
    QWidget *leading() const { return m_leading; }
    // Removes the leading view without deleting it and hands it to the caller.
    QWidget *takeLeading();
    // Lays the leading view out again after its size hint changed.
    void leadingChanged();
    // The gap that follows the leading view.
    qreal leadingGap() const;
    void setBackgroundColor(std::optional<QColor> color);
    void setType(CButtonType type);
    // Stretch to the full width the layout offers.
    void setFullWidth(bool fullWidth);
    Style style() const;
    // The label as shown now.
    QString labelText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool pressEffectEnabled() const override { return !style().disabled; }
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    void resizeEvent(QResizeEvent *event) override;
    QString accessibleText() const override { return labelText(); }
    void languageChanged() override;

private:
    // The label laid out in the style's face and colour.
    const TextBlock &label(const Style &style) const;
    QSizeF contentSize(const Style &style) const;
    QSize leadingSize() const;
    void placeLeading();

    CButtonType m_type;
    CButtonSize m_size;
    UiText m_label;
    TextSpanBuilder m_span;
    IconData m_icon;
    QWidget *m_leading = nullptr;
    std::optional<QColor> m_background;
    mutable TextBlock m_labelBlock;
};

} // namespace tovrik_ui
