#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QImage>
#include <QString>

namespace tovrik_ui {

// A vector picture scaled to fit inside the widget with its aspect ratio (contain) and centred;
// rasterised once per size. A file that cannot be read shows nothing.
class CSvgPicture : public KitWidget {
    Q_OBJECT
public:
    explicit CSvgPicture(QString path, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    bool isLoaded() const { return !m_natural.isEmpty(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QSize m_natural;
    mutable QImage m_cache;
};

} // namespace tovrik_ui
