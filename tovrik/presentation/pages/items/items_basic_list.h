#pragma once

#include "tovrik/domain/entities/item_with_labels.h"

#include <QAbstractScrollArea>
#include <QHash>

namespace tovrik {

// The items as a plain list: per row the item's name, its code and the path of its location.
// Only the rows in view are painted, so it holds any number of items.
class ItemsBasicList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;

    struct Row {
        QString name;
        QString code;
        QString locationPath;
    };

    explicit ItemsBasicList(QWidget *parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }

    // The rows of `items`, their location paths walked through `labels` (root first, " › " between).
    static QList<Row> rowsOf(const QList<ItemWithLabels> &items, const QList<Label> &labels);
    static QString locationPath(const Label &location, const QHash<QString, Label> &labelsById);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateScrollRange();

    QList<Row> m_rows;
};

} // namespace tovrik
