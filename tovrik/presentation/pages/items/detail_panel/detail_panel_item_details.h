#pragma once

#include <QWidget>

namespace tovrik {

// The details of one item in the desktop detail panel: a header with the close button over the
// item as its stream delivers it.
class DetailPanelItemDetails : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanelItemDetails(QString itemId, QWidget *parent = nullptr);

    const QString &itemId() const { return m_itemId; }

private:
    QString m_itemId;
};

} // namespace tovrik
