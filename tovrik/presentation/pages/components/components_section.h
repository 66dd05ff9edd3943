#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>
#include <QWidget>

namespace tovrik {

// A titled block of the component gallery: the title in black 24, 16 below it each child in one
// left-aligned column, every child followed by 16 of space.
class ComponentsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 16;

    ComponentsSection(const tovrik_ui::UiText &title, const QList<QWidget *> &children, QWidget *parent = nullptr);

    QWidget *titleView() const { return m_title; }
    const QList<QWidget *> &sectionChildren() const { return m_children; }

private:
    QWidget *m_title;
    QList<QWidget *> m_children;
};

// An empty box of `height`: the gap a section's child list spells out.
QWidget *gapBox(int height);

} // namespace tovrik
