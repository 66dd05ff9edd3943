#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet.h"

#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovrik_ui {

CBottomSheet::CBottomSheet(const Config &config, QWidget *parent) : KitWidget(parent), m_header(config.header), m_child(config.child)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_header) {
        column->addWidget(m_header);
        column->addSpacing(16);
    }
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, std::max(0, config.bottomPadding.value_or(0)) + 24);
    body->setSpacing(0);
    if (m_child)
        body->addWidget(m_child, 1);
    column->addLayout(body, 1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CBottomSheet::maxHeight() const
{
    const QWidget *w = window();
    return static_cast<int>(std::floor(maxHeightFactor * (w ? w->height() : height())));
}

int CBottomSheet::heightForWidth(int width) const
{
    const bool fills = m_child && (m_child->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
    if (fills)
        return maxHeight();
    const int natural = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
    return std::min(natural, maxHeight());
}

QSize CBottomSheet::sizeHint() const
{
    const int w = layout()->totalSizeHint().width();
    return {w, heightForWidth(std::max(w, width()))};
}

void CBottomSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), scheme().surfaceCard);
}

} // namespace tovrik_ui
