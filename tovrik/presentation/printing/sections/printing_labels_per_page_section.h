#pragma once

#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

namespace tovrik {

// One labels-per-page choice: its number, filled with the primary colour in white bold while it
// is the stored choice, else plain with a thin border.
class LabelsPerPageChip : public tovrik_ui::TappableWidget {
    Q_OBJECT
public:
    LabelsPerPageChip(int value, bool highlighted, std::function<void()> onTap, QWidget *parent = nullptr);

    int value() const { return m_value; }
    bool isHighlighted() const { return m_highlighted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return QString::number(m_value); }

private:
    tovrik_ui::TextStyle labelStyle() const;

    int m_value;
    bool m_highlighted;
    tovrik_ui::ShownText m_label;
};

// "Labels per page": the maximum the label size allows, the choices up to it as chips (the stored
// one lit; none when the stored value is above the maximum), and the page layout preview of the
// print list under "Page layout preview".
class PrintingLabelsPerPageSection : public tovrik_ui::ConsumerView {
    Q_OBJECT
public:
    static constexpr int previewHeight = 280;

    explicit PrintingLabelsPerPageSection(QWidget *parent = nullptr);
};

} // namespace tovrik
