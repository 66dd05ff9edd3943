#pragma once

#include "tovrik/domain/entities/label.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The four blocks of the label create and edit page, each showing the label draft and writing
// what the user changes into it.
namespace LabelCreateEditBlocks {

// What the blocks need of their page.
struct Page {
    LabelType labelType = LabelType::location;
    std::optional<Label> label{};
    std::function<void()> onClose{};
    const tovrik_ui::CustomColorScheme *colorScheme = nullptr;
};

// The twenty icons offered on the page, the default icons of tag, type and location first.
const QList<tovrik_ui::IconData> &quickIcons();
// The quick icons with `selected` in front when it is not one of them.
QList<tovrik_ui::IconData> shownIcons(const tovrik_ui::IconData &selected);

// The name field; its error line (the draft's name error) shows once the form was submitted.
QWidget *nameBlock(const Page &page);
// The palette, marking the draft's colour (or, while it has none, the default colour a save gives).
QWidget *colorBlock(const Page &page);
// The quick icons in two rows scrolling sideways, with the link to the whole catalogue.
QWidget *iconBlock(const Page &page);
// The parent: its row (or the row that stands for no parent); a tap opens the parent choice.
QWidget *parentBlock(const Page &page);

} // namespace LabelCreateEditBlocks

} // namespace tovrik
