#pragma once

#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QString>
#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {

enum class CSquareIconSize { small, medium, large };
QString toString(CSquareIconSize size);

// A glyph in an accent's colour on the accent's 20 % tint: padding 8/12/16 around a 20/24/32
// glyph, in a rounded square (radius 12) or a circle.
class CSquareIcon : public KitWidget {
    Q_OBJECT
public:
    struct Metrics {
        qreal padding;
        qreal glyph;
        qreal outer() const { return 2 * padding + glyph; }
    };
    static Metrics metrics(int sizeIndex);

    CSquareIcon(IconData icon, CAccentColor accent, CSquareIconSize size = CSquareIconSize::medium, bool isCircle = false,
                QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool isCircle() const { return m_isCircle; }

protected:
    CSquareIcon(IconData icon, CAccentColor accent, int sizeIndex, bool isCircle, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    CAccentColor m_accent;
    int m_sizeIndex;
    bool m_isCircle;
};

} // namespace tovrik_ui
