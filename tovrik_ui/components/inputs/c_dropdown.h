#pragma once

#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <memory>

namespace tovrik_ui {

class BoxShadowCaster;
class WrapLayout;

// A tappable field that shows the chosen values (usually chips) wrapped in rows 12 apart, or the
// placeholder when there are none, with a caret at its end; a tap opens the caller's picker.
class CDropdown : public TappableWidget {
    Q_OBJECT
public:

    CDropdown(QList<QWidget *> values, std::function<void()> onTap, CSurfaceType surfaceType = CSurfaceType::input,
              const UiText &placeholder = {}, QWidget *parent = nullptr);
    ~CDropdown() override;

    // Replaces the shown values (the old ones are deleted; the dropdown takes the new ones).
    void setValues(QList<QWidget *> values);
    const QList<QWidget *> &values() const { return m_values; }
    bool showsPlaceholder() const;
    QRectF caretRect() const;
    QRectF placeholderRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return textOf(m_placeholder.text()); }

private:
    qreal contentHeight(int width) const;
    const TextBlock &placeholderBlock() const;

    QList<QWidget *> m_values;
    CSurfaceType m_surfaceType;
    ShownText m_placeholder;
    QWidget *m_box; // holds the values in their rows
    WrapLayout *m_layout;
    std::unique_ptr<BoxShadowCaster> m_shadowCaster;
};

} // namespace tovrik_ui
