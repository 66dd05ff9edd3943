/*
 * Builds a statistic row out of an option tile by supplying its two child views: a tinted icon
 * square and a value with an optional chevron. The row and both views share one Look, which must
 * exist before the base tile is constructed because the views are made for that constructor.
 * setValue() changes the number in the Look and then tells the views to measure or repaint; they
 * read the Look each time and keep no copy of the value.
 */
#include "tovrik_ui/components/tiles/c_stat_row.h"

#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/text_block.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

struct CStatRow::Look {
    QColor color;
    int value;
    bool dimWhenZero;

    // Only exactly 0 mutes, and only with dimWhenZero set; a negative value keeps the row's
    // colour.
    bool muted() const { return dimWhenZero && value == 0; }
    QColor rowColor(const CustomColorScheme &s) const { return muted() ? s.textDisabled : color; }
};

namespace {
constexpr qreal chevronSize = 16, chevronGap = 8;

// The end of the row: the value and, when the row leads somewhere, the chevron.
class StatValue : public KitWidget {
public:
    explicit StatValue(std::shared_ptr<const CStatRow::Look> look) : m_look(std::move(look))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // A value 20.3 wide with a chevron needs 20.3 + 8 + 16 = 44.3, so 45. The height is at
        // least the chevron's even when none is shown.
        const QSizeF line = block().lineSize();
        const qreal width = line.width() + (showsChevron() ? chevronGap + chevronSize : 0);
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(std::max(line.height(), chevronSize)))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal w = block().paintLine(painter, QRectF(rect()));
        if (showsChevron()) {
            const QRectF box(w + chevronGap, (height() - chevronSize) / 2, chevronSize, chevronSize);
            IconPainter::paint(painter, box, CIcons::caretRight, chevronSize, scheme().textTertiary);
        }
    }

private:
    // As the row's showsChevron(), asked of the tile (no tile while it is being deleted).
    bool showsChevron() const
    {
        // Worked out at each call, since the tile sets its tap only after it has adopted this
        // view.
        const auto *tile = qobject_cast<const TappableWidget *>(parentWidget());
        return tile && tile->hasTap() && !m_look->muted();
    }

    const TextBlock &block() const
    {
        const CustomColorScheme &s = scheme();
        m_block.setText(QString::number(m_look->value), AppTextStyles::bold16().copyWith(m_look->muted() ? s.textTertiary : s.textPrimary));
        return m_block;
    }

    std::shared_ptr<const CStatRow::Look> m_look;
    mutable TextBlock m_block;
};
// The tile's options; its views paint from the row's look.
COptionTileOptions rowOptions(const std::shared_ptr<const CStatRow::Look> &look, IconData icon, std::function<void()> onTap)
{
    COptionTileOptions options;
    options.padding = QMargins(16, 12, 16, 12);
    options.titleStyle = COptionTitleStyleType::regular;
    // Both views are created without a parent; the tile's constructor adopts them. The colour
    // functions hold their own share of the look and run when the square asks for a colour, so a
    // later value or scheme shows at the next repaint. The fill's alpha is 0.15 * 255 = 38.25,
    // rounded to 38.
    options.leading = new IconSquare(
        CColoredButtonType::small,
        [look](const CustomColorScheme &s) { return CustomColorScheme::withAlpha(look->rowColor(s), qRound(0.15 * 255)); }, icon,
        [look](const CustomColorScheme &s) { return look->rowColor(s); });
    options.trailing = new StatValue(look);
    options.onTap = std::move(onTap);
    options.pressable = false;
    return options;
}
} // namespace

namespace {
std::shared_ptr<CStatRow::Look> statRowLook(QColor color, int value, bool dimWhenZero)
{
    return std::make_shared<CStatRow::Look>(CStatRow::Look{.color = color, .value = value, .dimWhenZero = dimWhenZero});
}
} // namespace

CStatRow::CStatRow(IconData icon, QColor color, const UiText &label, int value, std::function<void()> onTap, bool dimWhenZero,
                   QWidget *parent)
    : CStatRow(statRowLook(color, value, dimWhenZero), icon, label, std::move(onTap), parent)
{
}

// The base is initialised before m_look, so rowOptions() has handed the look to the views by the
// time it is moved from.
CStatRow::CStatRow(std::shared_ptr<Look> look, IconData icon, const UiText &label, std::function<void()> onTap, QWidget *parent)
    : COptionTile(label, rowOptions(look, icon, std::move(onTap)), parent), m_look(std::move(look))
{
}

int CStatRow::value() const { return m_look->value; }

bool CStatRow::isMuted() const { return m_look->muted(); }

QColor CStatRow::rowColor() const { return m_look->rowColor(scheme()); }

// The unchecked cast holds because rowOptions() puts an IconSquare in the leading place.
IconSquare *CStatRow::square() const { return static_cast<IconSquare *>(leading()); }

void CStatRow::setValue(int value)
{
    if (value == m_look->value)
        return;
    m_look->value = value;
    // The value's width can change, as from 9 to 10 or when muting drops the chevron, so the tile
    // has to lay it out again. The square keeps its size and needs only a repaint, for its colour
    // when muting starts or ends.
    trailing()->updateGeometry();
    trailing()->update();
    leading()->update();
}

} // namespace tovrik_ui
