#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace tovrik_ui {
class CCard;
}

namespace tovrik {

class SheetPageI;

// Pieces the scanning and verification sheets share.
namespace ScanningSheetParts {

// What a sheet's cards act through: a view inside the sheet (pushes and flash bars go through it)
// and the sheet's close callback.
struct SheetContext {
    QPointer<QWidget> view;
    std::function<void()> close;
};

// Pushes `page` onto the sheet that holds `view`, or goes back one page there; nothing once the
// view has gone.
void push(const QPointer<QWidget> &view, const SheetPageI &page);
void popPage(const QPointer<QWidget> &view);

// The one-line summary of an item in the tree's language.
tovrik_ui::UiText itemSubtitle(const ItemWithLabels &item);

// What runs after a code was copied: the info bar "Copied to clipboard" over `view`'s window.
std::function<void()> copiedNotice(QWidget *view);

// The expanded flag of one card of a page: kept while the page's content is rebuilt, and turned
// on the card itself when its header is tapped.
class CardFlag {
public:
    explicit CardFlag(bool expanded) : m_state(std::make_shared<State>(State{expanded, {}})) {}

    bool expanded() const { return m_state->expanded; }
    // The card now showing the flag (the newest made).
    void attach(tovrik_ui::CCard *card) const;
    std::function<void()> toggle() const;

private:
    struct State {
        bool expanded;
        QPointer<tovrik_ui::CCard> card;
    };
    std::shared_ptr<State> m_state;
};

} // namespace ScanningSheetParts

} // namespace tovrik
