#pragma once

#include <QWidget>

namespace tovrik {

// Shows its child; a press anywhere on it that no inner control takes ends text editing (the
// focused field loses the focus).
class DisableFocusPageWrapper : public QWidget {
    Q_OBJECT
public:
    explicit DisableFocusPageWrapper(QWidget *child, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace tovrik
