#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

#include <QMargins>

namespace tovrik_ui {

// The title of a section of a list: in capital letters, bold 14 tertiary, inside its padding
// (default 12 left and right).
class CSectionTitle : public KitWidget {
    Q_OBJECT
public:
    explicit CSectionTitle(const UiText &title, const QMargins &padding = QMargins(12, 0, 12, 0), QWidget *parent = nullptr);

    // The title as shown.
    QString shownText() const;
    const TextBlock &block() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiText m_title;
    QMargins m_padding;
    mutable TextBlock m_block;
};

} // namespace tovrik_ui
