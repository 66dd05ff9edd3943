#pragma once

#include "tovrik/domain/entities/entity_enums.h"
#include "tovrik/domain/entities/item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// What the buttons of the group actions page do with the items it lists (as delivered last). Each
// write is one call of a bulk use case; its outcome is confirmed by sound and vibration, or
// logged, vibrated and shown in an error flash bar in the root view. The confirmation comes also
// once the page has gone, never once the container it was started in has gone.
class ItemGroupActions {
public:
    ItemGroupActions(QWidget *view, QList<Item> items, std::function<void()> onClose, std::function<void()> onFinished,
                     const tovrik_ui::CustomColorScheme &colorScheme);

    // Pushes the labels of the kind (nothing chosen at first); the confirmed labels replace the
    // location or type, or the tags, of every listed item.
    void selectLabels(LabelType type) const;
    void print() const;
    // Asks first, then deletes every listed item.
    void deleteAll() const;

private:
    QStringList names() const;

    QPointer<QWidget> m_view;
    QList<Item> m_items;
    std::function<void()> m_onClose;
    std::function<void()> m_onFinished;
    const tovrik_ui::CustomColorScheme *m_colorScheme;
};

} // namespace tovrik
