#pragma once

#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/texts/ui_text.h"

#include <functional>

namespace tovrik_ui {

class CColoredIconButton;
class CCardHeader;
class ExpandingBox;

// A titled card: a header row (an optional icon button, the title, the caller's trailing
// components and, when the card can expand, a caret) over content shown only while expanded. The
// caller owns the expanded state: a tap on the header calls onExpandedChanged with its negation,
// and the caller answers with setExpanded, which turns the caret (150 ms) and opens or closes the
// content (250 ms).
//
//   auto *card = new CCard({.trailing = {chip}, .title = localised(&Translations::history),
//                           .expandedChild = list, .surfaceType = CSurfaceType::elevated});
class CCard : public CSurface {
    Q_OBJECT
public:
    struct Options {
        CColoredIconButton *iconButton = nullptr;
        QList<QWidget *> trailing{};
        bool isExpanded = false;
        // Called with !isExpanded when the header is tapped; its presence adds the caret.
        std::function<void(bool)> onExpandedChanged{};
        UiText title{};
        QWidget *expandedChild = nullptr;
        bool isDashed = false;
        CSurfaceType surfaceType = CSurfaceType::card;
    };

    explicit CCard(Options options, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    CCardHeader *header() const { return m_header; }
    // The content under the header (absent without an expandedChild).
    ExpandingBox *content() const { return m_content; }

private:
    bool m_expanded;
    CCardHeader *m_header;
    ExpandingBox *m_content = nullptr;
};

} // namespace tovrik_ui
