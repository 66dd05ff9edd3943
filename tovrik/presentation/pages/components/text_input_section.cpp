/*
 * Fills one gallery section with text fields, labels and a dropdown, created in the constructor
 * and handed over by a single setChildren call. Plain fields come from input(), which gives them
 * their common look and records them in m_inputs, while two lambdas in the constructor add the
 * shared controller and set a label over a field. A field built outside input() has to be recorded
 * by hand.
 */
#include "tovrik/presentation/pages/components/control_sections.h"

#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik_ui/components/inputs/c_dropdown.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/inputs/c_labeled_text_input.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

IconData bold(char32_t codePoint) { return IconData{codePoint, CIconStyle::bold}; }

CLabel *label(CLabelOptions options = {}) { return new CLabel(text("Label"), std::move(options)); }

} // namespace

TextInputSection::TextInputSection() : ComponentsSection(text("Text Input")), m_shared(new CTextController(QString(), this))
{
    // Works on its own copy of the options and overwrites the controller in it, so the fields made
    // through it all edit the text of m_shared. The focus-border field is made without it.
    const auto shared = [this](CTextInputOptions options = {}) {
        options.controller = m_shared;
        return options;
    };
    // Holds the other lambda by reference, so it may run only while the constructor does.
    const auto labelled = [this, &shared](CLabelOptions options) {
        QWidget *labelView = label(std::move(options));
        return Column{labelView, input("Write to me...", shared())}.spacing(12).margins(12, 0, 12, 0).widget();
    };

    QList<QWidget *> children;
    children << input("Input me", shared()) << input("Input me", shared({.multiline = true}))
             << input("Search", shared({.prefixIcon = bold(0xE30C)})) << input("Enter Text", shared({.suffixIcon = bold(0xE220)}))
             << input("Enter Text", shared({.suffixIcon = bold(0xE220), .errorText = text("Error text")}))
             << new CLabel(text("Focus me to see active border")) << input("Tap to see focus border", {.prefixIcon = bold(0xE3AE)})
             << label() << label({.secondaryText = localised(&Translations::optional)})
             << label({.actionLabel = text("Extra Text Button"), .onAction = nothing})
             << label({.outlinedActionLabel = text("Extra Small Outlined Button"), .onAction = nothing})
             << label({.actionIcon = bold(0xE220), .onAction = nothing}) << labelled({})
             << labelled({.actionLabel = text("Extra Text Button")});
    auto *labeledInput = new CLabeledTextInput(text("Labeled Text Input"),
                                               shared({.hint = text("Enter you input..."), .surfaceType = CSurfaceType::input}));
    // CLabeledTextInput makes its field itself, bypassing input(), so the field is appended here
    // and comes last in m_inputs.
    m_inputs << labeledInput->input();
    children << labeledInput
             << (new SchemeBuiltView([](const CustomColorScheme &s) -> QWidget * {
                    // The two icon colours are plain values read from s, which is why the dropdown
                    // is built inside a scheme view.
                    return new CDropdown({new CLabelWithColoredIconButton(text("HouseA/Floor1"), s.green, bold(0xE002)),
                                          new CLabelWithColoredIconButton(text("HouseB/Floor1"), s.orange, bold(0xE2C2))},
                                         nothing, CSurfaceType::card, text("Select"));
                }))->passingShadows();
    setChildren(children);
}

// Every input of the section is a medium text field on the input surface.
CTextInput *TextInputSection::input(const char *hint, CTextInputOptions options)
{
    // These four settings replace whatever the caller passed; icons, error text, multiline and
    // controller get through unchanged.
    options.hint = text(hint);
    options.surfaceType = CSurfaceType::input;
    options.size = CTextInputSize::medium;
    options.keyboardType = CKeyboardType::text;
    m_inputs << new CTextInput(std::move(options));
    return m_inputs.last();
}

} // namespace tovrik
