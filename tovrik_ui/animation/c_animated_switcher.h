#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QStackedLayout;

namespace tovrik_ui {

class TimedAnimation;

// Shows one child at a time, keyed: a child with a new key replaces the shown one in a cross
// transition (the new one fades in from transparent while growing from 95 % along an ease-out
// cubic curve; the old one runs the same transition backwards, then goes); a child with the key
// already shown replaces it at once. Its size is the larger of the children's while both show.
class CAnimatedSwitcher : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 250;

    explicit CAnimatedSwitcher(int durationMs = defaultDurationMs, QWidget *parent = nullptr);

    void setChild(const QString &key, QWidget *child);
    const QString &key() const { return m_key; }
    // The shown child (the incoming one during a transition); null before the first.
    QWidget *child() const;
    bool isSwitching() const;

private:
    class Layer;
    void finishOutgoing();

    int m_duration;
    QStackedLayout *m_stack;
    QString m_key;
    QPointer<Layer> m_current;
    QPointer<Layer> m_outgoing;
    TimedAnimation *m_animation;
};

} // namespace tovrik_ui
