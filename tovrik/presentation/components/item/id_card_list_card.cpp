/*
 * Turns a list of codes into the options of an ItemListCard, which calls buildRow with an index to
 * get the IdCard of that row. No existing item is passed on, so these rows are never flagged as
 * used.
 */
#include "tovrik/presentation/components/item/id_card_list_card.h"

#include "tovrik/presentation/components/item/id_card.h"

namespace tovrik {

IdCardListCard::IdCardListCard(Options o, QWidget *parent)
    : ItemListCard(
          {.title = o.title,
           .entryCount = int(o.codes.size()),
           .expanded = o.expanded,
           .onToggle = o.onToggle,
           .buildRow =
               [codes = o.codes, onCopied = o.onCopied, onRemove = o.onRemove](int index) -> QWidget * {
                   // The lambda holds its own copy of the codes, so it does not depend on the
                   // constructor's parameter. An unset onRemove stays unset in the row, whose menu
                   // then has no clear entry.
                   const QString code = codes[index];
                   return new IdCard({.code = code,
                                      .surface = tovrik_ui::CSurfaceType::elevated2,
                                      .onRemove = onRemove ? std::function<void()>([onRemove, code] { onRemove(code); }) : nullptr,
                                      .onCopied = onCopied});
               },
           .onShowAll = o.onShowAll,
           .shownCount = o.shownCount},
          parent)
{
}

} // namespace tovrik
