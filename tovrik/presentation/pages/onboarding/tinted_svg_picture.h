#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QColor>
#include <QImage>

#include <functional>

namespace tovrik {

// A vector picture drawn in one colour: every painted pixel of the picture takes `color` (read from
// the shown scheme), keeping only its coverage, so the picture's own colours do not matter. The
// picture keeps its aspect ratio, centred in the widget; it is rasterised once per size and colour.
class TintedSvgPicture : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const tovrik_ui::CustomColorScheme &)>;

    TintedSvgPicture(QString path, Color color, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    QColor color() const { return m_color(scheme()); }
    // The picture as painted into `size` (device pixels of `ratio`); null when it cannot be read.
    QImage render(QSize size, qreal ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    Color m_color;
    mutable QImage m_cache;
    mutable QColor m_cachedColor;
};

} // namespace tovrik
