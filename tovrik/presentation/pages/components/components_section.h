#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QList>
#include <QWidget>

class QBoxLayout;

namespace tovrik {

// A titled block of the component gallery: the title in black 24, 16 below it each child in one
// column, every child followed by 16 of space.
class ComponentsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 16;

    ComponentsSection(const tovrik_ui::UiText &title, const QList<QWidget *> &children, QWidget *parent = nullptr);

    QWidget *titleView() const { return m_title; }
    const QList<QWidget *> &sectionChildren() const { return m_children; }

protected:
    // For sections whose children need the section built first (their callbacks reach its state).
    explicit ComponentsSection(const tovrik_ui::UiText &title, QWidget *parent = nullptr);
    void setChildren(const QList<QWidget *> &children);

private:
    QBoxLayout *m_column = nullptr;
    QWidget *m_title;
    QList<QWidget *> m_children;
};

} // namespace tovrik
