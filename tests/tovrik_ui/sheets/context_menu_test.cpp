/*
 * Opens a two-action menu from an icon button and checks where its card lands, what closes it and
 * how it appears. `menuAt()` builds and mounts the screen; once the menu is open, `layer()` gives
 * the layer over the whole window, from which the tests read the card, tiles and panel. The
 * actions write to the caller's `ran` list through a pointer, so that list must outlive the menu.
 */
#include "sheet_fixtures.h"

#include "tovrik_ui/animation/transform_effect.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/context_menu/context_menu_layer.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"

#include <QTest>
#include <QVBoxLayout>

using namespace tovrik_ui;

namespace {
class ContextMenuTest : public SheetTest {
protected:
    // A menu of two actions on an icon button placed at `top` in a 420 × 600 window.
    CContextMenu *menuAt(int top, QStringList *ran)
    {
        auto *screen = new QWidget;
        auto *column = new QVBoxLayout(screen);
        column->setContentsMargins(0, 0, 0, 0);
        column->addSpacing(top);
        // Counts taps that reach the button itself; the menu around it should take them first.
        auto *button = new CIconButton(IconData{0xE208}, [this] { ++childTaps; }, CIconButtonSize::medium, QMargins(8, 8, 8, 8));
        // Records whether the menu is open at the moment the action runs, which reveals the order
        // of closing and acting. `m_menu` is read at the tap, long after this assignment.
        m_menu = new CContextMenu({{QStringLiteral("Hledat"), [this, ran] { ran->append(QStringLiteral("search:") + (m_menu->isOpen() ? "open" : "closed")); }, IconData{0xE30C}},
                                   {QStringLiteral("Přidat"), [ran] { ran->append(QStringLiteral("add")); }, IconData{0xE3D4}}},
                                  button);
        column->addWidget(m_menu, 0, Qt::AlignRight);
        column->addStretch();
        mount(screen, 420, 600);
        return m_menu;
    }
    QRect anchorOf(CContextMenu *menu) { return {menu->mapTo(menu->window(), QPoint(0, 0)), menu->size()}; }

    CContextMenu *m_menu = nullptr;
    int childTaps = 0;
};

TEST_F(ContextMenuTest, OpensBelowItsChildAndABarrierTapClosesIt)
{
    QStringList ran;
    CContextMenu *menu = menuAt(40, &ran);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
    EXPECT_EQ(childTaps, 0); // the child takes no taps
    ASSERT_TRUE(menu->isOpen());
    ContextMenuLayer *layer = menu->layer();
    EXPECT_EQ(layer->geometry(), menu->window()->rect());
    const QRect anchor = anchorOf(menu);
    const QRect card = layer->cardRect();
    // The card's top right corner at the middle of the child's bottom edge.
    EXPECT_EQ(card.topRight(), QPoint(anchor.left() + anchor.width() / 2 - 1, anchor.bottom() + 1));
    EXPECT_EQ(layer->tiles().size(), 2);
    EXPECT_EQ(card.width(), std::max(layer->tiles()[0]->sizeHint().width(), layer->tiles()[1]->sizeHint().width()) + 4);

    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(10, 500));
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ContextMenuTest, ATappedActionClosesTheMenuFirst)
{
    QStringList ran;
    CContextMenu *menu = menuAt(40, &ran);
    menu->open();
    advance(200);
    COptionTile *search = menu->layer()->tiles()[0];
    EXPECT_EQ(search->title(), QStringLiteral("Hledat"));
    QTest::mouseClick(search, Qt::LeftButton, {}, search->rect().center());
    EXPECT_EQ(ran, QStringList({"search:closed"}));
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(ContextMenuTest, OpensAboveItsChildNearTheBottomEdge)
{
    QStringList ran;
    CContextMenu *menu = menuAt(520, &ran);
    menu->open();
    const QRect anchor = anchorOf(menu);
    const QRect card = menu->layer()->cardRect();
    EXPECT_EQ(card.bottomLeft(), QPoint(anchor.left(), anchor.top() - 1));
    // The child's middle is 200 + 20 = 220, so a card 100 wide starts at 120; its top is 100 + 40
    // = 140.
    EXPECT_EQ(ContextMenuLayer::placeCard(QSize(100, 50), QRect(200, 100, 40, 40), QRect(0, 0, 420, 600)), QRect(120, 140, 100, 50));
}

TEST_F(ContextMenuTest, ThePanelFadesInAndGrowsOver150Ms)
{
    QStringList ran;
    CContextMenu *menu = menuAt(40, &ran);
    menu->open();
    QWidget *panel = menu->layer()->panel();
    advance(48);
    auto *effect = qobject_cast<TransformEffect *>(panel->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    const MotionTransform motion = effect->transform();
    // 48 of 150 ms is 0.32 of the time, so an opacity above a half means a curve that starts fast.
    EXPECT_GT(motion.opacity, 0.5);
    EXPECT_LT(motion.opacity, 1);
    EXPECT_NEAR(motion.scale, 0.95 + 0.05 * motion.opacity, 1e-9);
    // Grown about the card's top right corner: that corner stays where it is.
    const QPointF corner(panel->width() - ContextMenuLayer::shadowMargin, ContextMenuLayer::shadowMargin);
    const QPointF centre(panel->width() / 2.0, panel->height() / 2.0);
    // Scaling about the centre pulls the corner inwards, and the offset has to give back exactly
    // that distance.
    const QPointF drawn = centre + (corner - centre) * motion.scale + motion.offset;
    EXPECT_NEAR(drawn.x(), corner.x(), 1e-6);
    EXPECT_NEAR(drawn.y(), corner.y(), 1e-6);
    advance(110);
    // After 158 ms the effect is removed, not left at full size.
    EXPECT_EQ(panel->graphicsEffect(), nullptr);
}

} // namespace
