#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/components/data/code_text.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

namespace tovrik_ui {

// A titled block of monospaced text shown verbatim (the expected CSV layout, generated codes): a
// header bar with the icon, the title and a copy icon (an icon button's look, without an action), over the content in Roboto Mono 14 with
// lines 1.6 apart.
class CCodePreview : public SurfaceCard {
    Q_OBJECT
public:
    static constexpr qreal fontSize = 14, lineHeight = 1.6;

    CCodePreview(const QString &content, const UiText &title, IconData icon, QWidget *parent = nullptr);

    const CodeText &content() const { return m_content; }
    QRectF copyIconRect() const;
    QRectF headerRect() const;
    QRectF contentRect() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal headerHeight() const;

    CodeText m_content;
    ShownText m_title;
    IconData m_icon;
};

} // namespace tovrik_ui
