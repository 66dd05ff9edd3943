#pragma once

#include "tovrik_ui/gallery/preview_card_surface.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QList>

#include <functional>
#include <optional>

namespace tovrik_ui {

class CIconText;
class CStatusChip;

// One field of an item preview: a small caption above its icon and value ("—" when absent);
// the value in red when `highlighted`.
struct PreviewField {
    UiText caption{};
    IconData icon{};
    CAccentColor accent = CAccentColor::primary;
    std::optional<QString> value{};
    bool highlighted = false;
};

// What an item preview card shows, decided by its caller (the import's rows or the gallery's data).
struct ItemPreviewCardContent {
    QString name{};
    std::optional<QString> code{}; // the monospace line under the name; none when absent
    bool isError = false;
    UiText errorChip{};
    QList<PreviewField> fields{};  // location, type, quantity
    UiText tagsCaption{};
    QStringList tags{};
    QList<UiText> errors{};        // one red line each
    CSurfaceType errorSurface = CSurfaceType::card;
    std::function<void()> onRemove{};
};

// An item about to be imported: the item badge, the name and code, the error chip and the remove
// button; the fields side by side (wrapping); the tags as green chips; the error lines.
class ItemPreviewCardView : public PreviewCardSurface {
    Q_OBJECT
public:
    explicit ItemPreviewCardView(ItemPreviewCardContent content);

    const ItemPreviewCardContent &content() const { return m_content; }
    // The value views of the fields, in order.
    const QList<CIconText *> &fieldValues() const { return m_values; }
    CStatusChip *errorChip() const { return m_errorChip; }

private:
    ItemPreviewCardContent m_content;
    QList<CIconText *> m_values;
    CStatusChip *m_errorChip = nullptr;
};

// The 44 × 44 badge of an item card: the item icon on the primary colour at 10 %.
QWidget *itemPreviewBadge();

} // namespace tovrik_ui
