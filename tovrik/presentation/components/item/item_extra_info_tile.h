#pragma once

#include <QWidget>

namespace tovrik {

// One information row of the item detail body: a small information icon before its content.
class ItemExtraInfoTile : public QWidget {
    Q_OBJECT
public:
    explicit ItemExtraInfoTile(QWidget *content, QWidget *parent = nullptr);
};

} // namespace tovrik
