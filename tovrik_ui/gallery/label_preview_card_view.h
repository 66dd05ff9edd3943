#pragma once

#include "tovrik_ui/gallery/preview_card_surface.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CStatusChip;

// A chip's text, accent and icon.
struct PreviewChip {
    UiText text{};
    CAccentColor accent = CAccentColor::green;
    IconData icon{};
};

// What a label preview card shows, decided by its caller.
struct LabelPreviewCardContent {
    PreviewChip kind{};
    PreviewChip status{};
    QString name{};
    UiText parentPrefix{};             // "Parent: " before the parent's name
    std::optional<QString> parentName{};
    bool isError = false;
    std::optional<UiText> errorMessage{}; // the red banner of an error row
    std::function<void()> onRemove{};
};

// A label about to be imported: its kind and status chips and the remove button; the name; the
// parent line; for an error row a red banner with one message. An error card is transparent.
class LabelPreviewCardView : public PreviewCardSurface {
    Q_OBJECT
public:
    explicit LabelPreviewCardView(LabelPreviewCardContent content);

    const LabelPreviewCardContent &content() const { return m_content; }
    CStatusChip *kindChip() const { return m_kindChip; }
    CStatusChip *statusChip() const { return m_statusChip; }

private:
    LabelPreviewCardContent m_content;
    CStatusChip *m_kindChip;
    CStatusChip *m_statusChip;
};

} // namespace tovrik_ui
