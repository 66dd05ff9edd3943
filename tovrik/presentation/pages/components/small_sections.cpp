/*
 * Fills ten small gallery sections with sample components, laid out in rows, wraps and boxes.
 * Seven of them are fixed once constructed. The chips, switch and core sections keep state: a tap
 * changes a member first and then brings the widgets in line with it, either through their setters
 * or by building the sample again. Samples that need a scheme colour as a plain value are made
 * inside a SchemeBuiltView, while the others pass style functions or accent names and leave the
 * colour to the component.
 */
#include "tovrik/presentation/pages/components/small_sections.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/animation/c_pressable_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_glass_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/context_menu/c_context_menu.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/data/c_check_complete_indicator.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/components/extra/c_colored_icon_button_horizontal_grid.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/guidance/c_text_divider.h"
#include "tovrik_ui/components/icon/c_square_icon.h"
#include "tovrik_ui/components/info/c_context_card.h"
#include "tovrik_ui/components/info/c_info_tile.h"
#include "tovrik_ui/components/info/c_option_card.h"
#include "tovrik_ui/components/info/c_rich_summary_card.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/components/info/c_summary_card.h"
#include "tovrik_ui/components/inputs/c_error_text.h"
#include "tovrik_ui/components/inputs/c_info_text.h"
#include "tovrik_ui/components/slider/c_count_picker.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QScrollArea>

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

IconData icon(char32_t codePoint, CIconStyle style = CIconStyle::regular) { return IconData{codePoint, style}; }

// Takes a style function instead of a finished style, so the text's colour is not settled before a
// scheme is known.
QWidget *plainText(const char *s, TextStyleBuilder style) { return TextSpanView::plain(text(s), std::move(style)); }
TextStyle regular16Primary(const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }

// The fixed height is put on a wrapping column, so the child's own size limits stay as they are.
QWidget *boxOfHeight(QWidget *child, int height)
{
    QWidget *box = Column{child}.widget();
    box->setFixedHeight(height);
    return box;
}

// A block filled with the scheme's card colour.
class FilledBlock : public KitWidget {
public:
    // The width is left to the layout. In the scroll sample this is why the column has to be
    // stretched to the viewport.
    explicit FilledBlock(int height) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), scheme().surfaceCard); }
};

// Returns the surface itself, so that callers can go on to change it, as CoreSection does with the
// dashed border.
CSurface *cardWith(QWidget *child, bool shadow = true)
{
    auto *surface = new CSurface(CSurfaceType::card, child);
    surface->setPadding(QMargins(16, 16, 16, 16));
    surface->setShadow(shadow);
    return surface;
}

} // namespace

GlassButtonsSection::GlassButtonsSection() : ComponentsSection(text("Glass Buttons"))
{
    // One row shows the same icon in three sizes, with one label for each size.
    const auto buttons = [](IconData shown, const std::array<UiText, 3> &labels) {
        return rowOf({new CGlassButton(shown, labels[0], CGlassButtonSize::small, nothing),
                      new CGlassButton(shown, labels[1], CGlassButtonSize::medium, nothing),
                      new CGlassButton(shown, labels[2], CGlassButtonSize::large, nothing)},
                     8, false);
    };
    // The braces stand for empty values: the second row gets three empty labels and so shows icons
    // alone, and the third gets an empty icon and shows text alone.
    setChildren({buttons(icon(0xE10E), {text("Small"), text("Medium"), text("Large")}), buttons(icon(0xE2A8), {}),
                 buttons({}, {text("Text"), text("Text"), text("Text")})});
}

ChipsSection::ChipsSection() : ComponentsSection(text("Chips"))
{
    auto *category = new CFilterChip(text("Category"), nothing);
    category->setObjectName(QStringLiteral("category"));
    auto *location = new CFilterChip(text("Location"), nothing);
    location->setObjectName(QStringLiteral("location"));
    setChildren({wrapOf({new CStatusChip(text("Active"), CAccentColor::green), new CStatusChip(text("Pending"), CAccentColor::orange),
                         new CStatusChip(text("Expired"), CAccentColor::red), new CStatusChip(text("Paused"), CAccentColor::gray)},
                        8, 8),
                 wrapOf({category, location}, 8, 8), optionChips()});
}

QWidget *ChipsSection::optionChips()
{
    // Both chips start from the one flag, the second with its negation, so exactly one is
    // selected. Either tap calls flip, which uses both pointers; they are set by the time a tap
    // can arrive. The value texts are given once and, unlike the selection, are not touched again.
    m_expirationChip = new COptionChip(text("Expiration"), icon(0xE108), m_expiration, [this] { flip(); }, text("May 14"), CAccentColor::orange);
    m_locationChip = new COptionChip(text("Location"), icon(0xE316), !m_expiration, [this] { flip(); }, text("Kitchen"), CAccentColor::green);
    return wrapOf({m_expirationChip, m_locationChip}, 8, 8);
}

// A tap switches the selection whichever chip it hits. If "Expiration" is selected, tapping it
// again selects "Location", just as tapping "Location" does, so the pair can never end up with
// none selected.
void ChipsSection::flip()
{
    m_expiration = !m_expiration;
    m_expirationChip->setSelected(m_expiration);
    m_locationChip->setSelected(!m_expiration);
}

// These samples keep no state and need no member, so they can go straight to the base constructor.
GuidanceSection::GuidanceSection()
    : ComponentsSection(text("Guidance"),
                        {new CInfoText(icon(0xE2CE), text("Info Text")), new CTextDivider(text("Text Divider")),
                         new CStepper({.currentStep = 2, .steps = {text("Select"), text("Configure"), text("Confirm")}}),
                         new CErrorText(text("This field is required"), icon(0xE4E2))})
{
}

// The samples are made in the constructor's body because samples() writes to members. Members are
// initialised only after the base class, so making the samples in the base's argument list would
// use them too early.
SwitchSection::SwitchSection() : ComponentsSection(text("Switch & Count")) { setChildren(samples()); }

QList<QWidget *> SwitchSection::samples()
{
    // The callback stores the new state and then sets it on the switch. It reaches the switch
    // through the member, which is assigned only after the constructor call has returned; the
    // stepper and the picker below work in the same way.
    m_switch = new CSwitch(m_on, [this](bool on) { m_on = on, m_switch->setValue(on); });
    m_switch->setObjectName(QStringLiteral("sampleSwitch"));
    m_stepper = new CCountStepper(m_stepperCount, [this](int count) { m_stepperCount = count, m_stepper->setValue(count); }, 1, 99,
                                  CSurfaceType::elevated);
    // Unlike the stepper, which starts its range at 1, the picker allows 0. The two counts are
    // separate, so moving one leaves the other alone.
    m_picker = new CCountPicker(m_pickerCount, [this](int count) { m_pickerCount = count, m_picker->setValue(count); }, 0, 100);

    // The stretch takes the spare width, which keeps the label at one end and the stepper at the
    // other.
    QWidget *quantity = Row{plainText("Quantity:", regular16Primary), stretch(), m_stepper}.spacing(6).widget();
    return {leftAligned(m_switch), quantity, boxOfHeight(m_picker, 200)};
}

UtilsSection::UtilsSection() : ComponentsSection(text("Utils"))
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the viewport's width. The filled blocks fix only their height, so
    // without this their width would come from a size hint and not from the space there is. It
    // also leaves nothing to scroll sideways, which is why the horizontal bar can be off.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAutoFillBackground(false);
    // The viewport is a separate widget with its own fill setting, so turning the fill off for the
    // area does not cover it.
    area->viewport()->setAutoFillBackground(false);
    // Two blocks of 160 make the content at least 320 high, while the box around the area is 200
    // high. At least 120 therefore lies out of view, which gives the scrollbar something to do;
    // blocks of 100 or less might not.
    area->setWidget(Column{new FilledBlock(160), new FilledBlock(160)}.widget());
    new CScrollbar(area, true);
    // The vertical divider gets its length from the box of height 32 around it.
    setChildren({new CDivider(CDividerDirection::horizontal), boxOfHeight(leftAligned(new CDivider(CDividerDirection::vertical)), 32),
                 boxOfHeight(area, 200)});
}

ContextMenuSection::ContextMenuSection() : ComponentsSection(text("Context Menu"))
{
    auto *button = new CIconButton(icon(0xE208), {}, CIconButtonSize::medium, QMargins(16, 16, 16, 16));
    // The menu takes the button as its last argument, and it is the menu that goes into the
    // section. Adding the button as well would move it out of the menu.
    auto *menu = new CContextMenu({{text("Delete"), nothing, icon(0xE4A8)},
                                   {text("Postpone"), nothing, icon(0xE06C)},
                                   {text("Tags"), nothing, icon(0xE478)},
                                   {text("More"), nothing, icon(0xE208)}},
                                  button);
    setChildren({leftAligned(menu)});
}

// Covers the small and big chip, each with and without an icon, and both states of the indicator.
// Nothing changes after construction, so the base constructor takes the list directly.
ExtraSection::ExtraSection()
    : ComponentsSection(text("Extra"), {leftAligned(new CChip(CChipType::small, text("Chip"), icon(0xE10E))),
                                        leftAligned(new CChip(CChipType::small, text("Chip"))),
                                        leftAligned(new CChip(CChipType::big, text("Chip"))),
                                        leftAligned(new CChip(CChipType::big, text("Chip"), icon(0xE10E))),
                                        leftAligned(new CCheckCompleteIndicator(true)), leftAligned(new CCheckCompleteIndicator(false))})
{
}

CoreSection::CoreSection() : ComponentsSection(text("Core"))
{
    // The stretch pushes the chip to the far end of the row, away from the title.
    QWidget *header = Row{plainText("6 Elements", [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }), stretch(),
                          new CChip(CChipType::big, text("1/6"))}
                          .spacing(6)
                          .widget();
    CSurface *dashed = cardWith(Column{header, plainText("Elements without id: 6", regular16Primary)}.widget());
    // Set on the finished card, as cardWith has no parameter for it.
    dashed->setDashed(true);
    setChildren({dashed, selectable()});
}

// The option's look depends on the state and on the scheme (its gray icon square), so it is
// built again for either.
SchemeBuiltView *CoreSection::selectable()
{
    // The builder reads m_selected each time it runs, so a tap only has to flip the flag and ask
    // for a rebuild. It captures `this`, which is valid because the section owns the state and the
    // view is one of its children.
    m_option = new SchemeBuiltView([this](const CustomColorScheme &s) -> QWidget * {
        COptionTileOptions options;
        options.titleStyle = COptionTitleStyleType::bold;
        options.subtitle = text("Tap to toggle selection");
        // The surface around the tile handles the tap, so the tile's own press handling is off.
        options.pressable = false;
        // The square takes a colour value and not an accent name. That value is fixed once the
        // button is made, so a change of scheme needs a new button.
        options.leading = new CColoredIconButton(CColoredButtonType::big, m_selected ? s.primaryLight : s.accentGray, icon(0xE46A));
        // The trailing icon is set only while selected; otherwise the option keeps its default.
        if (m_selected)
            options.trailing = iconGlyph(icon(0xE182, CIconStyle::bold), 24, [](const CustomColorScheme &c) { return c.textPrimary; });
        auto *tile = new COptionTile(text("Selectable Option"), options);
        // The tap runs inside the very surface that the rebuild replaces. This works because
        // SchemeBuiltView::rebuild hides the old content and deletes it later; deleting it at once
        // would destroy the callback while it is still running.
        return new CSelectableSurface(m_selected, [this] { m_selected = !m_selected, m_option->rebuild(); }, tile, CSurfaceType::elevated);
    });
    return m_option;
}

InfoSection::InfoSection() : ComponentsSection(text("Info"))
{
    // The style is taken as a plain function pointer, so the lambdas passed for it must capture
    // nothing. The text is converted once and kept in the builder, and the style is worked out
    // from the scheme at each call.
    const auto styled = [](const char *s, TextStyle (*style)(const CustomColorScheme &)) -> TextSpanBuilder {
        return [t = text(s), style](const CustomColorScheme &c) { return TextSpan{t, style(c), {}}; };
    };
    const auto secondary = [](const CustomColorScheme &c) { return c.textStyles.regular14Secondary(); };
    const auto tertiary = [](const CustomColorScheme &c) { return c.textStyles.regular14Tertiary(); };

    auto *viewItems = new CButton(CButtonType::secondary, CButtonSize::medium, text("View Items"), nothing);
    // The two status headers differ in their symbol: the first sets an icon and the second an
    // emoji, each leaving the other field at its default.
    setChildren({new CInfoTile({.icon = icon(0xE2DC), .title = text("Quick Tip"), .message = text("You can scan barcodes to quickly add items."),
                                .messageSpan = {}, .accentColor = CAccentColor::primary}),
                 new CInfoTile({.icon = icon(0xE4E0), .title = text("Warning"), .message = text("Some items are expiring soon."),
                                .messageSpan = {}, .accentColor = CAccentColor::orange}),
                 new CContextCard(icon(0xE2CE), text("What is a label?"),
                                  styled("Labels help you organize items by location, category, or any grouping you choose.", secondary)),
                 new COptionCard({.icon = icon(0xE390), .accentColor = CAccentColor::green, .title = text("Individual Items"),
                                  .description = styled("Each item is tracked independently.", secondary),
                                  .example = styled("Example: Laptop, Camera, Bicycle", tertiary),
                                  .chips = {text("Electronics"), text("Sports"), text("Tools")}}),
                 new CSummaryCard(text("Labels"), icon(0xE478), CAccentColor::purple,
                                  {text("Kitchen"), text("Bedroom"), text("Garage"), text("Office")}),
                 new CRichSummaryCard(text("Import Summary"), styled("12 items imported successfully from CSV file.", secondary), {viewItems}),
                 new CStatusHeader({.icon = icon(0xE184), .title = text("All Done!"), .subtitle = text("Your inventory has been updated."),
                                    .accentColor = CAccentColor::green}),
                 new CStatusHeader({.emoji = text("🎉"), .title = text("Welcome!"), .subtitle = text("Your account is ready to use."),
                                    .accentColor = CAccentColor::primary})});
}

IconAnimationSection::IconAnimationSection() : ComponentsSection(text("Icon & Animation"))
{
    const auto surfaceText = [](const char *s, bool shadow) { return cardWith(plainText(s, regular16Primary), shadow); };
    // The fourth button takes the scheme's accent.
    auto *grid = new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
        const QList<QColor> colors{s.green, s.orange, s.purple, s.accent};
        const QList<char32_t> icons{0xE30C, 0xE478, 0xE316, 0xE0B8};
        // Both lists are captured by value, since they are locals of the builder and the grid may
        // call the function after it has returned. They are read by the same index without a
        // check, so `i` must stay within 0 to 3, and a fifth button would need an entry in each
        // list.
        return new CColoredIconButtonHorizontalGrid(
            CColoredButtonType::big,
            [colors, icons](int i) { return new CColoredIconButton(CColoredButtonType::big, colors[i], icon(icons[i]), nothing); }, 1, 4);
    });
    setChildren({rowOf({new CSquareIcon(icon(0xE390), CAccentColor::primary, CSquareIconSize::small),
                        new CSquareIcon(icon(0xE316), CAccentColor::green, CSquareIconSize::medium),
                        new CSquareIcon(icon(0xE478), CAccentColor::orange, CSquareIconSize::large),
                        new CSquareIcon(icon(0xE614), CAccentColor::purple, CSquareIconSize::medium)},
                       12, false),
                 new CEntryWrapper(surfaceText("Fade Up Entry", true), CEntryType::fadeUp, 100),
                 new CEntryWrapper(surfaceText("Fade Scale Entry", true), CEntryType::fadeScale, 200),
                 new CPressableWrapper(surfaceText("Press me (spring animation)", true), nothing), grid});
}

} // namespace tovrik
