#include "tovrik_ui/components/tiles/c_stat_row.h"

#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_block.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal chevronSize = 16, chevronGap = 8;

// The end of the row: the value and, when the row leads somewhere, the chevron.
class StatValue : public KitWidget {
public:
    explicit StatValue(const CStatRow *row) : m_row(row)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSizeF line = block().lineSize();
        const qreal width = line.width() + (m_row->showsChevron() ? chevronGap + chevronSize : 0);
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(std::max(line.height(), chevronSize)))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = block().paintLine(painter, QRectF(rect()));
        if (m_row->showsChevron()) {
            const QRectF box(w + chevronGap, (height() - chevronSize) / 2, chevronSize, chevronSize);
            IconPainter::paint(painter, box, CIcons::caretRight, chevronSize, scheme().textTertiary);
        }
    }

private:
    const TextBlock &block() const
    {
        const CustomColorScheme &s = scheme();
        m_block.setText(QString::number(m_row->value()), AppTextStyles::bold16().copyWith(m_row->isMuted() ? s.textTertiary : s.textPrimary));
        return m_block;
    }

    const CStatRow *m_row;
    mutable TextBlock m_block;
};
// The tile's options; its views read the row when they paint.
COptionTileOptions rowOptions(const CStatRow *row, IconData icon, std::function<void()> onTap)
{
    COptionTileOptions options;
    options.padding = QMargins(16, 12, 16, 12);
    options.titleStyle = COptionTitleStyleType::regular;
    options.leading = new IconSquare(
        CColoredButtonType::small,
        [row](const CustomColorScheme &) { return CustomColorScheme::withAlpha(row->rowColor(), qRound(0.15 * 255)); }, icon,
        [row](const CustomColorScheme &) { return row->rowColor(); });
    options.trailing = new StatValue(row);
    options.onTap = std::move(onTap);
    options.pressable = false;
    return options;
}
} // namespace

CStatRow::CStatRow(IconData icon, QColor color, const UiText &label, int value, std::function<void()> onTap, bool dimWhenZero,
                   QWidget *parent)
    : COptionTile(label, rowOptions(this, icon, std::move(onTap)), parent), m_color(color), m_value(value), m_dimWhenZero(dimWhenZero)
{
}

QColor CStatRow::rowColor() const { return isMuted() ? scheme().textDisabled : m_color; }

IconSquare *CStatRow::square() const { return static_cast<IconSquare *>(leading()); }

void CStatRow::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    trailing()->updateGeometry();
    trailing()->update();
    leading()->update();
}

} // namespace tovrik_ui
