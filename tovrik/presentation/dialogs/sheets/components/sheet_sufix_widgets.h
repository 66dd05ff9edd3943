#pragma once

#include <QList>
#include <QWidget>

namespace tovrik {

// The controls at the right of a sheet page's header, in one row, centred vertically, `gap` apart.
class SheetSufixWidgets : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 4;

    explicit SheetSufixWidgets(const QList<QWidget *> &controls, QWidget *parent = nullptr);
};

} // namespace tovrik
