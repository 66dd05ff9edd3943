#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tovrik_ui {

// Recolours the fills and strokes of the layers a key path names ("jia.**", "**" for all).
struct CVectorAnimationColor {
    QString keyPath;
    QColor color;
};

// A vector animation (a Lottie JSON file, usually a resource) played on the animation clock in a
// loop while the widget is shown, scaled to fit its box with its aspect ratio and centred. Its
// height is fixed; its width is the given one, else it asks for the animation's aspect width and
// takes what its layout gives it (drawing centred). A file that cannot be read shows nothing.
class CVectorAnimation : public KitWidget {
    Q_OBJECT
public:
    CVectorAnimation(const QString &path, int height, std::optional<int> width = std::nullopt,
                     QList<CVectorAnimationColor> colors = {}, QWidget *parent = nullptr);
    ~CVectorAnimation() override;

    const QString &path() const { return m_path; }
    bool isLoaded() const;
    int totalFrames() const;
    // Frames per second of the animation's own time line.
    double frameRate() const;
    // The frame shown now (0 until shown).
    int currentFrame() const { return m_frame; }
    // The frame as painted into `size` device pixels; null when the file could not be read.
    QImage renderFrame(int frame, QSize size) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onTick(qint64 now);

    struct Player;
    std::unique_ptr<Player> m_player;
    QString m_path;
    int m_height;
    std::optional<int> m_width;
    qint64 m_startedAt = 0;
    int m_frame = 0;
    QMetaObject::Connection m_tick;
    mutable QImage m_cache;
    mutable int m_cachedFrame = -1;
};

} // namespace tovrik_ui
