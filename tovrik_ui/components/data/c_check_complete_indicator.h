#pragma once

#include "tovrik_ui/theme/kit_widget.h"

namespace tovrik_ui {

// A small round completion mark, 32 × 32: a bold check on the green accent when complete, else a bold
// circle in textTertiary on surfaceCard.
class CCheckCompleteIndicator : public KitWidget {
    Q_OBJECT
public:
    static constexpr int size = 32;

    explicit CCheckCompleteIndicator(bool isComplete, QWidget *parent = nullptr);

    bool isComplete() const { return m_complete; }
    void setComplete(bool complete);
    QColor fill() const;
    QColor iconColor() const;
    QSize sizeHint() const override { return {size, size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_complete;
};

} // namespace tovrik_ui
