#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace tovrik_ui {
class TimedAnimation;
}

namespace tovrik {

// Shows content keyed by a count: a new count replaces the content in a 150 ms switch in which
// the new content scales in along an elastic-out curve while the old one shrinks away; the same
// count changes nothing. The counters of the scanning pages are built on it.
class CountSwitcher : public QWidget {
    Q_OBJECT
public:
    static constexpr int switchMs = 150;
    using Build = std::function<QWidget *(qint64 count)>;

    void setCount(qint64 count);
    qint64 count() const { return m_count; }
    // The content shown for the current count.
    QWidget *content() const;
    bool isSwitching() const;

protected:
    // Shows nothing until the subclass, its own values set, calls rebuild().
    CountSwitcher(Build build, qint64 count, QWidget *parent = nullptr);
    // Builds the content again for the same count (its text or style changed).
    void rebuild();
    // Shows `count` with content built anew: switched when the count changed, else at once.
    void showCount(qint64 count);

private:
    class Layer;
    void present(QWidget *content, bool animated);

    Build m_build;
    qint64 m_count;
    QStackedLayout *m_stack;
    QPointer<Layer> m_current, m_outgoing;
    tovrik_ui::TimedAnimation *m_animation;
};

// A big chip with its text ("Scanned 3"), switched when the count changes.
class AnimatedScannedCountChip : public CountSwitcher {
    Q_OBJECT
public:
    AnimatedScannedCountChip(tovrik_ui::UiText text, qint64 count, QWidget *parent = nullptr);
    void setValue(tovrik_ui::UiText text, qint64 count);

private:
    tovrik_ui::UiText m_text;
};

// The count as text in a style.
class AnimatedCountText : public CountSwitcher {
    Q_OBJECT
public:
    AnimatedCountText(qint64 count, tovrik_ui::TextStyleBuilder style, QWidget *parent = nullptr);
};

// A big chip with its text, icon and colour.
class AnimatedCountChip : public CountSwitcher {
    Q_OBJECT
public:
    AnimatedCountChip(tovrik_ui::UiText text, qint64 count, tovrik_ui::IconData icon, std::optional<QColor> color,
                      QWidget *parent = nullptr);
    void setValue(tovrik_ui::UiText text, qint64 count);

private:
    tovrik_ui::UiText m_text;
    tovrik_ui::IconData m_icon;
    std::optional<QColor> m_color;
};

} // namespace tovrik
