#pragma once

#include <QWidget>

#include <memory>

class QScrollArea;
class QBoxLayout;

namespace tovrik {

struct LatestItem;
class ItemActions;

// The details of one item in the desktop detail panel: the header ("Details" and the close
// button, which clears the selection), a divider, and the item as its stream delivers it: a
// spinner while it loads, "Error loading data" when the stream fails (the details go to the log),
// nothing when the item no longer exists, else the item's body with the panel's actions in a
// scrolling area. The header stays usable in every state.
class DetailPanelItemDetails : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanelItemDetails(QString itemId, QWidget *parent = nullptr);
    ~DetailPanelItemDetails() override;

    const QString &itemId() const { return m_itemId; }
    // The actions the item body runs.
    const ItemActions &actions() const { return *m_actions; }

private:
    enum class State { none, loading, error, missing, item };
    // Replaces the state view (kept as it is while the state stays the same).
    void showState(State state, QWidget *view);

    QString m_itemId;
    std::shared_ptr<LatestItem> m_latest;
    std::unique_ptr<ItemActions> m_actions;
    QBoxLayout *m_stateSlot;
    QWidget *m_stateView = nullptr;
    State m_state = State::none;
    QScrollArea *m_scroll = nullptr;
};

} // namespace tovrik
