/*
 * Puts sample sheets, select lists and a context menu on screen and saves one named picture of
 * them per test. The small functions at the top build fresh widgets and item trees, so tests can
 * share the samples without sharing state. For sheet tests, openOver mounts a backdrop, shows one
 * page over it and steps time on; the last two tests mount a screen of their own. Either way the
 * order is mount, open or expand, advance, shoot. No test here states an expectation itself.
 */
#include "sheet_fixtures.h"

#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/select/c_bottom_sheet_select.h"
#include "tovrik_ui/components/select/c_bottom_sheet_selected_items_card.h"
#include "tovrik_ui/components/select/c_sliver_bottom_sheet_select.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/modal_sheet_pages/sliver_modal_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace tovrik_ui;

namespace {
constexpr IconData backIcon{0xE138}, closeIcon{0xE4F6}, more{0xE208}, house{0xE2C2}, package{0xE390}, tag{0xE478}, search{0xE30C},
    plus{0xE3D4};

// The title doubles as the id, so two items in one tree need different titles if their ids are to
// tell them apart. Icon and active colour are the same for each item; the colour passed in only
// sets the ordinary icon background.
CBottomSheetSelectItem label(const QString &title, QRgb color, bool selected = false, QList<CBottomSheetSelectItem> children = {})
{
    CBottomSheetSelectItem item;
    item.title = title;
    item.id = title;
    item.icon = house;
    item.iconBackgroundColor = QColor::fromRgba(color);
    item.activeIconBackgroundColor = QColor::fromRgba(0xFF8E92FE);
    item.selected = selected;
    item.children = std::move(children);
    return item;
}

// Three top-level items with four more nested under them, up to three levels deep: seven in all,
// two of them selected (Sklep and Regál u dveří). The fixed texts "Nalezeno 7 míst" and "Potvrdit
// (2)" in locationsPage repeat these counts, so change them together.
QList<CBottomSheetSelectItem> locations()
{
    CBottomSheetSelectItem garage = label(QStringLiteral("Garáž"), 0xFFE49329, false, {label(QStringLiteral("Regál u dveří"), 0xFFE49329, true)});
    garage.subtitle = UiText(QStringLiteral("2 místa"));
    return {label(QStringLiteral("Dům"), 0xFF42AF8B, false,
                  {label(QStringLiteral("Sklep"), 0xFF42AF8B, true, {label(QStringLiteral("Police nahoře"), 0xFF42AF8B)}),
                   label(QStringLiteral("Půda"), 0xFF42AF8B)}),
            garage, label(QStringLiteral("<b>Box</b>"), 0xFFEA4691)};
}

// The close button is always made; back only decides whether there is a leading button or a null
// pointer in its place. The callbacks are empty, as the buttons are there to be drawn.
QWidget *header(const UiText &title, bool back, bool handle, std::optional<UiText> subtitle = std::nullopt)
{
    return new CBottomSheetHeader({.title = title,
                                   .leading = back ? new CIconButton(backIcon, [] {}) : nullptr,
                                   .trailing = new CIconButton(closeIcon, [] {}),
                                   .showDragHandle = handle,
                                   .subtitle = subtitle});
}

QWidget *confirmBar(const QString &text)
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 16);
    auto *button = new CButton(CButtonType::primary, CButtonSize::large, text, [] {});
    button->setFullWidth(true);
    row->addWidget(button);
    return bar;
}

QWidget *paragraph(const QString &text)
{
    return TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true);
}

// What stands under the sheets: a screen title and a few rows.
QWidget *backdrop()
{
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(TextSpanView::plain(QStringLiteral("Položky"), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }));
    for (const QString &name : {QStringLiteral("Vrtačka"), QStringLiteral("Žebřík"), QStringLiteral("Stan pro 4 osoby")}) {
        auto *card = new CSurface(CSurfaceType::card, TextSpanView::plain(name, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }));
        card->setPadding(QMargins(16, 16, 16, 16));
        column->addWidget(card);
    }
    column->addStretch();
    return screen;
}

// The widgets are not made here but by the three builders, when the sheet calls them. The lambdas
// capture nothing, so the page can safely outlive this call.
PagedSheetPage locationsPage()
{
    SliverModalSheetPage::Options options;
    options.stickyActionBarBuilder = [](ViewRef &) { return confirmBar(QStringLiteral("Potvrdit (2)")); };
    options.extraBottomSpacing = 64;
    return SliverModalSheetPage(
        std::nullopt,
        [](ViewRef &) {
            auto *found = TextSpanView::plain(QStringLiteral("Nalezeno 7 míst"), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
            return QList<QWidget *>{new CSliverBottomSheetSelect({.items = locations(), .header = found, .bottomPadding = 64})};
        },
        [](ViewRef &) { return header(QStringLiteral("Vyberte umístění"), false, false); }, options);
}

class SheetScreenshots : public SheetTest {
protected:
    // Options come by value because modalTypeBuilder is overwritten here: one set by the caller is
    // lost, while other settings such as enableDrag get through. The form of the modal is thus
    // left to typeForWidth.
    void openOver(int width, int height, const PagedSheetPage &page, PagedModalSheet::Options options = {})
    {
        m_screen = mount(backdrop(), width, height);
        options.modalTypeBuilder = typeForWidth;
        // The page is captured by copy, so the builder does not depend on the reference passed to
        // this function; it yields a list of one page.
        PagedModalSheet::show(m_screen, [page](QWidget *) { return QList<PagedSheetPage>{page}; }, options);
        advance(800);
    }
};

// The page's own text tells in Czech what to look for: 32 between children, 16 above the first and
// 64 plus the bottom inset below the last. Three children are returned, paragraph, chips and card,
// so the picture has two of the gaps of 32.
TEST_F(SheetScreenshots, SheetPages)
{
    EasySliverSheetPage::Options options;
    options.stickyActionBarBuilder = [](ViewRef &) { return confirmBar(QStringLiteral("Uložit")); };
    options.navBarHeight = 112;
    openOver(420, 760,
             EasySliverSheetPage(
                 [](ViewRef &) {
                     auto *chips = new QWidget;
                     auto *row = new QHBoxLayout(chips);
                     row->setContentsMargins(0, 0, 0, 0);
                     row->setSpacing(8);
                     row->addWidget(new CChip(CChipType::big, QStringLiteral("Nářadí"), tag));
                     row->addWidget(new CChip(CChipType::big, QStringLiteral("Zahrada"), tag));
                     row->addStretch();
                     auto *card = new CSurface(CSurfaceType::elevated, paragraph(QStringLiteral("Každý štítek nese QR kód; po naskenování "
                                                                                                "se otevře detail položky.")));
                     card->setPadding(QMargins(16, 16, 16, 16));
                     return QList<QWidget *>{paragraph(QStringLiteral("Mezi dětmi stránky je mezera 32, nahoře 16 a pod posledním 64 "
                                                                      "a spodní odsazení.")),
                                             chips, card};
                 },
                 [](ViewRef &) {
                     return header(QStringLiteral("Upravit položku"), true, false, UiText(QStringLiteral("Úprava: Vrtačka Bosch")));
                 },
                 options));
    shoot(QStringLiteral("sheet_pages"));
}

// This test and the next two show the same page in windows 420, 900 and 1200 wide. Each picture is
// named after the form expected at its width, so a new width must be one where typeForWidth gives
// the same form. Dragging is switched on in this one alone.
TEST_F(SheetScreenshots, BottomSheet)
{
    PagedModalSheet::Options options;
    options.enableDrag = true;
    openOver(420, 760, locationsPage(), options);
    shoot(QStringLiteral("sheet_bottom"));
}

TEST_F(SheetScreenshots, Dialog)
{
    openOver(900, 640, locationsPage());
    shoot(QStringLiteral("sheet_dialog"));
}

TEST_F(SheetScreenshots, SideSheet)
{
    openOver(1200, 720, locationsPage());
    shoot(QStringLiteral("sheet_side"));
}

TEST_F(SheetScreenshots, SelectionLists)
{
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *card = new CBottomSheetSelectedItemsCard(locations(), QStringLiteral("Selected Items"));
    auto *confirm = new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Vybrat"));
    confirm->setFullWidth(true);
    column->addWidget(new CBottomSheetSelect({.items = locations(),
                                              .header = new CBottomSheetHeader({.title = QStringLiteral("Title"),
                                                                                .trailing = new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("New Item"), [] {})}),
                                              .selectedItemsCard = card,
                                              .confirmButton = confirm}));
    column->addWidget(new CSliverBottomSheetSelect({.items = {}, .emptyText = UiText(QStringLiteral("Žádná místa neodpovídají hledání"))}));
    mount(screen, 420, 0);
    // Expanding comes after mounting and before the time step, so the picture shows the card open.
    card->setExpanded(true);
    advance(800);
    shoot(QStringLiteral("selection_lists"));
}

TEST_F(SheetScreenshots, ContextMenu)
{
    auto *screen = new QWidget;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    auto *menu = new CContextMenu({{QStringLiteral("Search"), [] {}, search}, {QStringLiteral("Přidat položku"), [] {}, plus}},
                                  new CIconButton(more, [] {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8)));
    // The header takes one trailing widget, so the menu and the close button share a row of their
    // own.
    auto *trailing = new QWidget;
    auto *row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(menu);
    row->addWidget(new CIconButton(closeIcon, [] {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8)));
    column->addWidget(new CBottomSheetHeader({.title = QStringLiteral("Choose items"), .trailing = trailing, .showDragHandle = true}));
    column->addWidget(backdrop(), 1);
    mount(screen, 420, 420);
    // Opened after mount, when the menu's button has its place on the screen.
    menu->open();
    advance(200);
    shoot(QStringLiteral("context_menu"));
}

} // namespace
