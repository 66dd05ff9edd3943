#pragma once

#include "tovrik_ui/animation/animation_clock.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/theme/text_style.h"
#include "tovrik_ui/utils/text_block.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovrik_ui {

enum class CAnimatedTextType { wavy };

// Text for work in progress. Wavy: the letters rise and fall one after another across the text
// (each letter lifts on a half sine over 300 ms, the next starting 150 ms later); when a run
// completes, the text rests for 1 second and runs again, for as long as it is shown. Time comes
// from the AnimationClock. The widget reserves the lift above the line, so it never moves its
// neighbours. Without a colour in its style the text takes the scheme's textPrimary.
class CAnimatedText : public KitWidget {
    Q_OBJECT
public:
    static constexpr int letterMs = 300, stepMs = 150, pauseMs = 1000;

    CAnimatedText(const UiText &text, CAnimatedTextType type = CAnimatedTextType::wavy,
                  std::optional<TextStyle> style = std::nullopt, QWidget *parent = nullptr);

    QString text() const { return textOf(m_text); }
    CAnimatedTextType type() const { return m_type; }
    // The letters as they are animated (user-perceived characters).
    QStringList letters() const { return shape().letters; }
    // Milliseconds of one run over the whole text.
    int runMs() const;
    // The height a letter rises at its peak.
    qreal amplitude() const;
    // The vertical offset of a letter now (negative: raised).
    qreal letterOffset(int index) const;
    bool isRunning() const { return m_running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The text split into letters, each laid out once with its place on the line.
    struct Shape {
        QString text;
        TextStyle style;
        QStringList letters;
        QList<TextBlock> blocks;
        QList<qreal> x;
    };
    const Shape &shape() const;
    TextStyle style() const;
    void startRun();
    void stop();
    void onTick(qint64 now);

    UiText m_text;
    mutable Shape m_shape;
    CAnimatedTextType m_type;
    std::optional<TextStyle> m_style;
    QPointer<AnimationClock> m_clock;
    qint64 m_runStart = 0;
    bool m_running = false;
    QMetaObject::Connection m_tick;
    std::shared_ptr<ClockTimer> m_pause;
};

} // namespace tovrik_ui
