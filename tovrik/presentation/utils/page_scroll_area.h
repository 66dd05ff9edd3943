#pragma once

class QScrollArea;
class QWidget;

namespace tovrik {

// A vertically scrolling area for a page's content: no frame, no native scrollbars (the kit's
// scrollbar shows while it scrolls), the page's own background showing through.
QScrollArea *pageScrollArea();
// Puts `content` into `area`, keeping it transparent (QScrollArea::setWidget fills it).
void setPageScrollContent(QScrollArea *area, QWidget *content);

} // namespace tovrik
