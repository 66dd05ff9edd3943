#pragma once

#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <QMargins>

namespace tovrik_ui {

// A link-like label in regular 14 and primaryLight inside its padding; no background, no press effect.
class CTextButton : public TappableWidget {
    Q_OBJECT
public:
    CTextButton(const UiText &label, std::function<void()> onTap, const QMargins &padding = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle style() const;

    ShownText m_label;
    QMargins m_padding;
};

} // namespace tovrik_ui
