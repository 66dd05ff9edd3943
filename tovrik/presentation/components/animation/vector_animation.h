#pragma once

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace rlottie {
class Animation;
}
namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// A vector animation of the application's animation assets (":/animations/<name>"), played on
// the kit's animation clock. Colour overrides recolour every fill and stroke under a layer key
// path ("jia.**", "**") with a colour of the scheme it is painted with, so the drawing follows a
// theme switch. Views own one and paint it (VectorAnimationView, the create button).
class VectorAnimation : public QObject {
    Q_OBJECT
public:
    using SchemeColor = std::function<QColor(const tovrik_ui::CustomColorScheme &)>;
    struct ColorOverride {
        std::string keyPath;
        SchemeColor color;
    };
    struct Config {
        QString asset;
        bool loop = true;
        std::vector<ColorOverride> colors{};
    };

    explicit VectorAnimation(Config config, QObject *parent = nullptr);
    ~VectorAnimation() override;

    // Whether the asset was found and read.
    bool isLoaded() const { return m_animation != nullptr; }
    // The drawing's own size (its aspect ratio).
    QSize naturalSize() const { return m_natural; }
    int frameCount() const { return m_frames; }
    int currentFrame() const { return m_frame; }

    // Plays from the current frame on; once played through, a non-looping animation stops on its
    // last frame.
    void play();
    void pause();

    // Paints the current frame into `target` with the colours of `scheme`.
    void paint(QPainter &painter, const QRectF &target, const tovrik_ui::CustomColorScheme &scheme);

signals:
    void frameChanged(int frame);

private:
    void applyColors(const tovrik_ui::CustomColorScheme &scheme);
    void onTick(qint64 now);

    Config m_config;
    std::unique_ptr<rlottie::Animation> m_animation;
    QSize m_natural{1, 1};
    int m_frames = 1;
    double m_frameRate = 30;
    int m_frame = 0;
    qint64 m_startedAt = 0;
    QMetaObject::Connection m_tick;
    QImage m_image;
    int m_renderedFrame = -1;
    const tovrik_ui::CustomColorScheme *m_colorsFrom = nullptr;
};

} // namespace tovrik
