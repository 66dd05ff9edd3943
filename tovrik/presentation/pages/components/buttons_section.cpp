/*
 * Builds the gallery section that shows the kit's buttons next to each other, from plain and icon
 * buttons to toggles and filters. The constructor gathers the samples in one ordered list and
 * hands it to setChildren() once, at the end. The toggles are also kept in a member, because a tap
 * on one comes back through chooseIndex(), which stores the index and pushes it into that toggle.
 * Samples coloured from a scheme either name a scheme member by pointer or are built inside a
 * SchemeBuiltView, whose builder receives the scheme.
 */
#include "tovrik/presentation/pages/components/control_sections.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button.h"
#include "tovrik_ui/components/buttons/c_colored_icon_button_with_description.h"
#include "tovrik_ui/components/buttons/c_fab.h"
#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_label_with_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

IconData bold(char32_t codePoint) { return IconData{codePoint, CIconStyle::bold}; }

// A large primary button without press callback (so it shows the disabled look).
CButton *inertButton(const UiText &label, IconData icon)
{
    auto *button = new CButton(CButtonType::primary, CButtonSize::large, label);
    button->setIcon(icon);
    return button;
}

// The result ends up in the captions of the type and size grid, so each name is spelled like its
// enumerator. A type added to the grid needs its case here too.
QString typeName(CButtonType type)
{
    switch (type) {
    case CButtonType::primary: return QStringLiteral("primary");
    case CButtonType::primaryDisabled: return QStringLiteral("primaryDisabled");
    case CButtonType::secondary: return QStringLiteral("secondary");
    case CButtonType::tertiary: return QStringLiteral("tertiary");
    case CButtonType::inset: return QStringLiteral("inset");
    case CButtonType::dangerous: return QStringLiteral("dangerous");
    }
    // Reached only for a value without a case above; the null string then leaves a blank in the
    // caption where the type would be.
    return {};
}

QString sizeName(CButtonSize size)
{
    switch (size) {
    case CButtonSize::small: return QStringLiteral("small");
    case CButtonSize::medium: return QStringLiteral("medium");
    case CButtonSize::large: return QStringLiteral("large");
    }
    return {};
}

// The widgets spread over the width, the free space between them.
QWidget *spreadRow(const QList<QWidget *> &widgets)
{
    // Only a widget other than the first gets a stretch in front of it, so four widgets give seven
    // items and no stretch at either end. An empty list skips the loop, so first() is not called
    // on it.
    QList<LayoutItem> items;
    for (QWidget *widget : widgets) {
        if (widget != widgets.first())
            items << stretch();
        items << widget;
    }
    return Row(items).spacing(6).widget();
}

// A coloured icon button on one of the shown scheme's accents.
CColoredIconButton *accentButton(CColoredButtonType type, const QColor CustomColorScheme::*accent, IconData icon)
{
    // The colour passed here is an invalid QColor that only fills the parameter. The next call
    // names the accent by a pointer to the scheme's member, so the button is told which colour to
    // use and not a fixed value.
    auto *button = new CColoredIconButton(type, QColor(), icon, nothing);
    button->setBackgroundFromScheme(accent);
    return button;
}

QWidget *describedButton(const QColor CustomColorScheme::*accent, char32_t icon, const char *caption)
{
    return new CColoredIconButtonWithDescription(accentButton(CColoredButtonType::large, accent, IconData{icon}), text(caption), nothing);
}

} // namespace

ButtonsSection::ButtonsSection() : ComponentsSection(text("Buttons"))
{
    QList<QWidget *> children;
    // Two of these samples test the label: one is empty, which leaves just the icon, and one is 63
    // letters without a space, so it has no word break to wrap at.
    children << rowOf({inertButton(text("Button1"), IconData{0xE10E}), inertButton(text("Button2"), IconData{0xE2DE})}, 8, true)
             << leftAligned(inertButton({}, IconData{0xE3D4})) << inertButton(UiText(QString(63, u'x')), IconData{0xE10E})
             << leftAligned(new CIconButton(bold(0xE002), nothing, CIconButtonSize::medium, QMargins(16, 8, 16, 8)))
             << leftAligned(new CSmallOutlinedButton(text("Click me"), nothing, false))
             << leftAligned(new CSmallOutlinedButton(text("Click me"), nothing, true))
             << leftAligned(new CTextButton(text("Click me"), {}, QMargins()))
             << rowOf({accentButton(CColoredButtonType::big, &CustomColorScheme::green, bold(0xE002)),
                       accentButton(CColoredButtonType::small, &CustomColorScheme::orange, bold(0xE002)),
                       accentButton(CColoredButtonType::large, &CustomColorScheme::purple, bold(0xE182))},
                      8, false)
             // The first is on the scheme's accent, the others on its card colour.
             << new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                    // The scheme is captured by reference, which holds because onCard is used up
                    // within this one call of the builder.
                    const auto onCard = [&s](IconData icon) {
                        return new CColoredIconButton(CColoredButtonType::large, s.surfaceCard, icon, nothing, s.textTertiary);
                    };
                    return rowOf({new CColoredIconButton(CColoredButtonType::large, s.accent, bold(0xE002), nothing), onCard(IconData{0xE002}),
                                  onCard(IconData{0xE182}), onCard(IconData{0xE1E0})},
                                 8, true);
                })
             << (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                    // This label takes a colour value and not a pointer to a scheme member, so it
                    // has to be built where the scheme is at hand.
                    return new CLabelWithColoredIconButton(text("Label"), s.orange, bold(0xE002));
                }))->passingShadows();

    // Six types, three sizes and two icon states give 36 buttons, with the icon state changing
    // fastest. The position in this run is 6 * type + 2 * size + (0 with icon, 1 without):
    // secondary, large, without icon is 12 + 4 + 1 = 17. The types and sizes are listed by hand,
    // so a new enumerator does not appear until it is added here.
    for (CButtonType type : {CButtonType::primary, CButtonType::primaryDisabled, CButtonType::secondary, CButtonType::tertiary,
                             CButtonType::inset, CButtonType::dangerous})
        for (CButtonSize size : {CButtonSize::small, CButtonSize::medium, CButtonSize::large})
            for (bool withIcon : {true, false}) {
                // arg() with two strings fills both markers in one pass; the first button reads
                // "Button: primary small ".
                auto *button = new CButton(type, size, UiText(QStringLiteral("Button: %1 %2 ").arg(typeName(type), sizeName(size))), nothing);
                if (withIcon)
                    button->setIcon(IconData{0xE3D4});
                m_looks << button;
            }
    children << m_looks;

    // choose(state) makes the tap callback of one toggle. The state is copied into it and is that
    // toggle's position in m_toggles, so the numbers passed below must follow the order in which
    // the toggles are appended.
    const auto choose = [this](int state) { return [this, state](int index) { chooseIndex(state, index); }; };
    CMultiToggleButtonOptions contained;
    contained.contained = true;
    m_toggles << new CMultiToggleButton({text("First"), text("Second"), text("Third"), text("Fourth"), text("Fifth"), text("Sixth"), text("Seventh")},
                                        0, choose(0))
              << new CMultiToggleButton({text("Modifikace"), text("Overeni")}, 0, choose(1), contained);
    // The toggle sits inside the labelled widget. Only the inner toggle goes into m_toggles, at
    // position 2, so that chooseIndex() can treat all three alike.
    auto *labelled = new CLabelWithMultiToggleButton(text("Type Of Action"), {text("Modifikace"), text("Overeni")}, 0, choose(2));
    m_toggles << labelled->toggle();
    // The third child is the whole labelled widget and not m_toggles[2], which would be taken out
    // of its label if it were placed on its own.
    children << m_toggles[0] << m_toggles[1] << labelled;

    children << spreadRow({describedButton(&CustomColorScheme::green, 0xE30C, "Search"), describedButton(&CustomColorScheme::red, 0xE4A8, "Delete"),
                           describedButton(&CustomColorScheme::red, 0xE4A8, "Delete"), describedButton(&CustomColorScheme::red, 0xE4A8, "Delete")})
             << wrapOf({new CFilterDropdownButton(IconData{0xE266}, text("Filter"), nothing, false),
                        new CFilterDropdownButton(IconData{0xE266}, text("Active Filter"), nothing, true)},
                       8, 8)
             << leftAligned(new CFab(nothing));
    setChildren(children);
}

// The toggles report a tap; the section keeps the index and passes it back.
void ButtonsSection::chooseIndex(int toggle, int index)
{
    // The toggle must be 0 to 2, as handed out by choose(). Tapping the second entry of the
    // labelled toggle arrives as chooseIndex(2, 1), which stores 1 and selects entry 1 there.
    m_indexes[toggle] = index;
    m_toggles[toggle]->setSelectedIndex(index);
}

} // namespace tovrik
