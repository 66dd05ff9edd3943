/*
 * Decides the icon and colour of a label draft and supplies defaults for what is unset. icon and
 * color only read the draft, while prependDefaultValuesOnNull returns a copy with defaults written
 * in as stored values. Both icon paths fall back through iconCodeOf, so the default shown for an
 * unset icon is also the one stored.
 */
#include "tovrik/presentation/extensions/label_draft_ui_extensions.h"

#include "tovrik/presentation/components/item/label_glyph.h"
#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

namespace tovrik::LabelUIExtensions {

int defaultIconCode(LabelType type)
{
    switch (type) {
    case LabelType::location:
        return int(screen_icons::house.codePoint);
    case LabelType::type:
        return int(screen_icons::wrench.codePoint);
    case LabelType::tag:
        return int(tovrik_ui::CIcons::tag.codePoint);
    }
    return kNoTypeIconCode;
}

QColor defaultLabelColor(const tovrik_ui::CustomColorScheme &scheme)
{
    return scheme.orange;
}

QString colorText(const QColor &color)
{
    return QStringLiteral("#%1").arg(quint32(color.rgba()), 8, 16, QLatin1Char('0'));
}

namespace {

int iconCodeOf(const LabelDraft &draft)
{
    if (draft.iconCode)
        return *draft.iconCode;
    return draft.type ? defaultIconCode(*draft.type) : kNoTypeIconCode;
}

} // namespace

tovrik_ui::IconData icon(const LabelDraft &draft)
{
    // A stored code the icon font cannot show (a synced label's) shows the kind's default.
    if (draft.iconCode && draft.type) {
        // labelGlyph takes a label, so a temporary one carries the draft's kind and code.
        Label shown;
        shown.type = *draft.type;
        shown.iconCode = *draft.iconCode;
        return {labelGlyph(shown).codePoint, tovrik_ui::CIconStyle::regular};
    }
    // Reached when the code or the kind is unset. A code without a kind is used as it is, because
    // there is no kind whose default could replace it.
    return {char32_t(iconCodeOf(draft)), tovrik_ui::CIconStyle::regular};
}

std::optional<QColor> color(const LabelDraft &draft)
{
    if (!draft.iconBackgroundColor)
        return std::nullopt;
    return parseColor(*draft.iconBackgroundColor);
}

LabelDraft prependDefaultValuesOnNull(const LabelDraft &draft, const tovrik_ui::CustomColorScheme &scheme)
{
    // Values already set are kept. With no stored code, iconCodeOf gives the kind's default, or
    // kNoTypeIconCode for a draft without a kind.
    LabelDraft filled = draft;
    if (!filled.iconCode)
        filled.iconCode = iconCodeOf(draft);
    if (!filled.iconBackgroundColor)
        filled.iconBackgroundColor = colorText(defaultLabelColor(scheme));
    return filled;
}

} // namespace tovrik::LabelUIExtensions
