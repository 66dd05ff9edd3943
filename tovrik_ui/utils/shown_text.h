#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/text_block.h"

namespace tovrik_ui {

// A text a widget shows in one style: its UiText and the block it is laid out in. block() reads
// the text in the tree's language and hands the block the run (laid out again only when the text,
// the face or the width changed).
class ShownText {
public:
    ShownText() = default;
    ShownText(UiText text) : m_text(std::move(text)) {} // NOLINT(google-explicit-constructor)

    const UiText &text() const { return m_text; }
    void setText(UiText text) { m_text = std::move(text); }

    const TextBlock &block(const TextTable &texts, const TextStyle &style) const
    {
        m_block.setText(m_text.resolve(texts), style);
        return m_block;
    }

private:
    UiText m_text;
    mutable TextBlock m_block;
};

} // namespace tovrik_ui
