#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QColor>
#include <QImage>

namespace tovrik {

// A vector picture drawn in one colour: every painted pixel of the picture takes `color`, keeping
// only its coverage, so the picture's own colours do not matter. The picture keeps its aspect
// ratio, centred in the widget; it is rasterised once per size.
class TintedSvgPicture : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    TintedSvgPicture(QString path, QColor color, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    QColor color() const { return m_color; }
    // The picture as painted into `size` (device pixels of `ratio`); null when it cannot be read.
    QImage render(QSize size, qreal ratio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QColor m_color;
    mutable QImage m_cache;
};

} // namespace tovrik
