#include "tovrik_ui/theme/c_material_theme_data.h"

namespace tovrik_ui {

QPalette CMaterialThemeData::themeData() const
{
    const CustomColorScheme &s = m_scheme;
    QPalette p;
    p.setColor(QPalette::Window, s.background);
    p.setColor(QPalette::WindowText, s.textPrimary);
    p.setColor(QPalette::Base, s.surfaceInput);
    p.setColor(QPalette::AlternateBase, s.surfaceSubtle);
    p.setColor(QPalette::Text, s.textPrimary);
    p.setColor(QPalette::PlaceholderText, s.textDisabled);
    p.setColor(QPalette::Button, s.surfaceElevated);
    p.setColor(QPalette::ButtonText, s.textPrimary);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primaryLight);
    p.setColor(QPalette::ToolTipBase, s.surfaceElevated);
    p.setColor(QPalette::ToolTipText, s.textPrimary);
    p.setColor(QPalette::Disabled, QPalette::Text, s.textDisabled);
    p.setColor(QPalette::Disabled, QPalette::WindowText, s.textDisabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, s.textDisabled);
    // The toolkit's style draws disabled text a second time, offset, in this role ("etched"):
    // the default white shows on a dark fill as a bright copy beside the dimmed text.
    p.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return p;
}

} // namespace tovrik_ui
