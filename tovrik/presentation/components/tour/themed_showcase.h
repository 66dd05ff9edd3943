#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QWidget>

namespace tovrik {

class ShowcaseKey;

// Marks `child` as a target of the feature tour under `key`: while the tour highlights it, the
// rest of the window is dimmed around it (its bounds grown by 8, corners of `radius`) and a
// tooltip beside it shows "[step / 5] " and the title over the description. At rest it shows the
// child unchanged.
class ThemedShowcase : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal defaultRadius = 12;

    ThemedShowcase(const ShowcaseKey &key, tovrik_ui::UiText title, tovrik_ui::UiText description, QWidget *child,
                   qreal radius = defaultRadius, QWidget *parent = nullptr);
    ~ThemedShowcase() override;

    const ShowcaseKey &key() const { return m_key; }
    const tovrik_ui::UiText &title() const { return m_title; }
    const tovrik_ui::UiText &description() const { return m_description; }
    qreal radius() const { return m_radius; }
    QWidget *child() const { return m_child; }

private:
    const ShowcaseKey &m_key;
    tovrik_ui::UiText m_title;
    tovrik_ui::UiText m_description;
    qreal m_radius;
    QWidget *m_child;
};

} // namespace tovrik
