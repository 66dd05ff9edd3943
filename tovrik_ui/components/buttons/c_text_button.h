#pragma once

#include "tovrik_ui/utils/tappable_widget.h"

#include <QMargins>

namespace tovrik_ui {

// A link-like label in regular 14 and primaryLight inside its padding; no background, no press effect.
class CTextButton : public TappableWidget {
    Q_OBJECT
public:
    CTextButton(const QString &label, std::function<void()> onTap, const QMargins &padding = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle style() const;

    QString m_label;
    QMargins m_padding;
};

} // namespace tovrik_ui
