/*
 * Builds a gallery section that shows one form in three layouts and then its parts on their own.
 * The constructor joins four widget lists, and making those lists also fills the members that hold
 * the steppers, the first row's chips and the value text. Later taps change these widgets in place
 * and nothing is built again: the steppers on the shared count go through setCountA, the first
 * row's chips through tapChip. Both functions use the stored pointers without a null check, so
 * they may run only after all four lists exist.
 */
#include "tovrik/presentation/pages/components/quick_add_preview_section.h"

#include "tovrik/presentation/dialogs/sheets/utils/format_chip_value.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/cards/c_labeled_card.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/slider/c_count_stepper.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

// One of the form's chips: its label, accent, icon (selected: the duotone of the icon) and the
// value it shows while selected.
struct FormChip {
    const char *label;
    CAccentColor accent;
    char32_t icon;
    QString value;
};

// An absent result becomes an empty string, so callers can pass the value on without testing it.
QString chipValue(const QStringList &values) { return formatChipValue(values).value_or(QString()); }

const std::array<FormChip, 4> &formChipLooks()
{
    // Built on the first call and kept from then on, so references into it stay valid. A chip's
    // place in this array is its index in m_formChips and m_expanded too: the starting value 2 of
    // m_expanded means "Štítky".
    static const std::array<FormChip, 4> chips{{
        {"Typ", CAccentColor::purple, 0xE478, QStringLiteral("Potraviny")},
        {"Expirace", CAccentColor::orange, 0xE108, QStringLiteral("14.5.")},
        {"Štítky", CAccentColor::green, 0xE47A, chipValue({QStringLiteral("Jídlo"), QStringLiteral("Nápoje")})},
        {"Popis", CAccentColor::primary, 0xE63E, QStringLiteral("Přidáno")},
    }};
    return chips;
}

// The label is passed apart from the look, so a sample can keep a look's accent and icon under
// another caption. The value reaches the chip only if it starts selected; a chip that is selected
// later needs setValue as well, as tapChip does.
COptionChip *chip(const FormChip &look, const char *label, bool selected, const QString &value, std::function<void()> onTap)
{
    return new COptionChip(text(label), IconData{look.icon}, selected, std::move(onTap), selected ? UiText(value) : UiText(), look.accent,
                           IconData{look.icon, CIconStyle::duotone});
}

// The four form chips with empty taps, only `selected` selected and showing `value`.
QWidget *staticChips(int selected, const QString &value)
{
    // With `selected` 1 the chip "Expirace" shows `value`, and with 2 "Štítky" does. A position
    // outside 0 to 3 would leave all four unselected.
    QList<QWidget *> chips;
    for (int p = 0; p < 4; ++p)
        chips << chip(formChipLooks()[p], formChipLooks()[p].label, p == selected, value, nothing);
    return wrapOf(chips, 8, 8);
}

QWidget *styled(const char *s, TextStyle (ColoredTextStyles::*style)() const, bool wrap = false)
{
    // Only the pointer to the style getter is captured. The style comes from whichever scheme is
    // passed in, so no colour is fixed when the widget is made.
    return TextSpanView::plain(text(s), [style](const CustomColorScheme &c) { return (c.textStyles.*style)(); }, wrap);
}

QWidget *variantHeading(const char *s) { return styled(s, &ColoredTextStyles::bold16Secondary); }
QWidget *caption(const char *s) { return styled(s, &ColoredTextStyles::regular14Tertiary); }
QWidget *placeholder() { return styled("Nespecifikovana", &ColoredTextStyles::regular16Tertiary); }

// The count is copied into the builder, so a later change of m_countA does not reach it. setCountA
// has to install a new builder for each count.
TextSpanBuilder countValue(int count)
{
    return [count](const CustomColorScheme &s) { return TextSpan{QStringLiteral("value: %1").arg(count), s.textStyles.regular14Secondary(), {}}; };
}

QWidget *nameInput()
{
    return new CTextInput({.hint = text("Zadejte nazev polozky..."), .surfaceType = CSurfaceType::input, .size = CTextInputSize::medium});
}

// Returns the surface type rather than QWidget, so that a caller can still adjust it, as
// thirdVariant does with the size policy.
CSurface *elevated(QWidget *child)
{
    auto *surface = new CSurface(CSurfaceType::elevated, child);
    surface->setPadding(QMargins(12, 12, 12, 12));
    return surface;
}

// The form's end: the gap, a divider and the gap again.
QList<QWidget *> divided() { return {gapBox(24), new CDivider(CDividerDirection::horizontal), gapBox(24)}; }

// A row whose children all take its height; `stretch` gives each one's share of the width (0:
// its natural width).
QWidget *equalHeightRow(const QList<std::pair<QWidget *, int>> &children, int spacing)
{
    QList<LayoutItem> items;
    for (const auto &[child, share] : children) {
        // This replaces any size policy the child had. The vertical Expanding lets a short child
        // fill the row's height. Horizontally, with shares 1 and 0, the first child takes the
        // spare width and the second keeps its preferred one.
        child->setSizePolicy(share ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Expanding);
        items << grow(child, share);
    }
    return Row(items).spacing(spacing).widget();
}

// A label above content.
QWidget *labelled(const char *label, QWidget *content, int contentStretch = 0)
{
    // A contentStretch of 1 gives the content the height left under the label, which matters when
    // the row is taller than this column needs.
    return Column{new CLabel(text(label)), gap(4), grow(content, contentStretch)}.widget();
}

} // namespace

QuickAddPreviewSection::QuickAddPreviewSection() : ComponentsSection(text("Quick Add Preview"))
{
    // The + fixes the order on screen, but C++ does not fix which of the four calls runs first.
    // They must therefore stay independent: each one fills its own members and reads none that
    // another fills.
    setChildren(firstVariant() + secondVariant() + thirdVariant() + components());
}

// Each index may be used once: 0 for the first form, 1 for the third, 2 for the single stepper. A
// second call with the same index would replace the stored pointer, and the earlier stepper would
// no longer follow the shared count.
CCountStepper *QuickAddPreviewSection::stepperA(int index)
{
    m_steppersA[index] = new CCountStepper(m_countA, [this](int count) { setCountA(count); }, 1, 9999, CSurfaceType::elevated);
    return m_steppersA[index];
}

QList<QWidget *> QuickAddPreviewSection::firstVariant()
{
    // m_expanded is an optional, and an empty one compares unequal to every p, so no chip would
    // then start selected. `p` is captured by value because the tap comes long after the loop.
    for (int p = 0; p < 4; ++p)
        m_formChips[p] = chip(formChipLooks()[p], formChipLooks()[p].label, m_expanded == p, formChipLooks()[p].value, [this, p] { tapChip(p); });
    QWidget *fields = equalHeightRow(
        {{new CLabeledCard({.label = text("Lokace"), .child = placeholder(), .onTap = nothing, .isSelected = false}), 1},
         {new CLabeledCard({.label = text("Pocet"), .child = stepperA(0), .isSelected = false}), 0}},
        10);
    return QList<QWidget *>{variantHeading("Variant 1: CLabeledCard"), gapBox(8), nameInput(), gapBox(12), fields, gapBox(12),
                            wrapOf(QList<QWidget *>(m_formChips.begin(), m_formChips.end()), 8, 8)}
           + divided();
}

QList<QWidget *> QuickAddPreviewSection::secondVariant()
{
    // The callback captures `this` and reads m_stepperB when it runs, since the member is not yet
    // assigned while the stepper is being constructed. It stores the count and hands it back to
    // the stepper; setCountA is not involved, so the shared count stays as it is.
    m_stepperB = new CCountStepper(m_countB, [this](int count) { m_countB = count, m_stepperB->setValue(count); }, 1, 9999, CSurfaceType::elevated);
    QWidget *location = elevated(Column{new CLabel(text("Lokace")), gapBox(4), placeholder()}.widget());
    QWidget *count = elevated(Column{new CLabel(text("Pocet")), gapBox(4), leftAligned(m_stepperB)}.widget());
    return QList<QWidget *>{variantHeading("Variant 2: CLabel + CSurface"), gapBox(8), nameInput(), gapBox(12),
                            equalHeightRow({{location, 1}, {count, 0}}, 2), gapBox(12), staticChips(1, formChipLooks()[1].value)}
           + divided();
}

QList<QWidget *> QuickAddPreviewSection::thirdVariant()
{
    CSurface *locationBox = elevated(placeholder());
    // equalHeightRow sets the policy of the labelled column, not of the box inside it. The box
    // needs its own vertical Expanding, together with the stretch of 1 below, to grow as tall as
    // the column beside it.
    locationBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    QWidget *fields = equalHeightRow({{labelled("Lokace", locationBox, 1), 1}, {labelled("Pocet", elevated(stepperA(1))), 0}}, 12);
    const QString tags = chipValue({QStringLiteral("Jídlo"), QStringLiteral("Nápoje"), QStringLiteral("Bio")});
    return QList<QWidget *>{variantHeading("Variant 3: Label outside + CSurface"), gapBox(8), nameInput(), gapBox(4), fields, gapBox(4),
                            staticChips(2, tags)}
           + divided();
}

QList<QWidget *> QuickAddPreviewSection::components()
{
    // Starts from the same m_countA as the steppers, so text and steppers agree before the first
    // tap.
    m_valueText = new TextSpanView(countValue(m_countA));
    m_valueText->setObjectName(QStringLiteral("countValue"));
    const auto content = [] { return styled("Content", &ColoredTextStyles::regular16Secondary); };
    const auto &looks = formChipLooks();
    // The looks lend only accent and icon to the last three chips, whose captions name the number
    // of values. The second, for instance, has the look of "Expirace" but shows two tags instead
    // of a date.
    QList<QWidget *> chips{new COptionChip(text("Unselected"), IconData{0xE18A}, false, nothing),
                           chip(looks[0], "1 item", true, looks[0].value, nothing),
                           chip(looks[1], "2 items", true, chipValue({QStringLiteral("Jídlo"), QStringLiteral("Nápoje")}), nothing),
                           chip(looks[2], "3+ items", true, chipValue({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), nothing)};
    return {variantHeading("Individual Components"), gapBox(16),
            caption("CCountStepper:"), gapBox(8), rowOf({stepperA(2), m_valueText}, 16, false), gapBox(16),
            caption("CLabeledCard:"), gapBox(8),
            rowOf({new CLabeledCard({.label = text("Unselected"), .child = content(), .onTap = nothing, .isSelected = false}),
                   new CLabeledCard({.label = text("Selected"), .child = content(), .onTap = nothing, .isSelected = true})},
                  12, false),
            gapBox(16),
            caption("COptionChip:"), gapBox(8), wrapOf(chips, 8, 8)};
}

// Every stepper on the shared count is set, including the one that was tapped, so the three cannot
// drift apart. The count is not checked here; the limits 1 and 9999 are given to each stepper in
// stepperA.
void QuickAddPreviewSection::setCountA(int count)
{
    m_countA = count;
    for (CCountStepper *stepper : m_steppersA)
        stepper->setValue(count);
    m_valueText->setBuilder(countValue(count));
}

void QuickAddPreviewSection::tapChip(int position)
{
    // With 2 expanded, tapping 2 empties the optional, while tapping 0 makes it 0. The chip that
    // was open before is not remembered, so the loop refreshes all four.
    m_expanded = m_expanded == position ? std::nullopt : std::optional<int>(position);
    for (int p = 0; p < 4; ++p) {
        const bool selected = m_expanded == p;
        m_formChips[p]->setSelected(selected);
        // The value has to be cleared along with the selection, as the chip is given the two
        // separately.
        m_formChips[p]->setValue(selected ? UiText(formChipLooks()[p].value) : UiText());
    }
}

} // namespace tovrik
