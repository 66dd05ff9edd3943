#pragma once

#include <QList>
#include <QWidget>

namespace tovrik_ui {

// The actions of a dialog in one row, 8 apart, sharing the width equally; nothing when empty.
class CDialogActions : public QWidget {
    Q_OBJECT
public:
    explicit CDialogActions(const QList<QWidget *> &actions, QWidget *parent = nullptr);
};

} // namespace tovrik_ui
