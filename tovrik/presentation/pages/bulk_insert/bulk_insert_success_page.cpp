/*
 * Builds the closing page of an import from its type and counts: a status header with the leave
 * button, and a banner below it, both inside a scroll view. The import type picks the wording and
 * the button's icon. The page keeps no state of its own, since the numbers are captured in the
 * texts and onLeave is handed to the button.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_success_page.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"


namespace tovrik {

using namespace tovrik_ui;

BulkInsertSuccessPage::BulkInsertSuccessPage(ImportType importType, int createdCount, int skippedCount, std::function<void()> onLeave,
                                             QWidget *parent)
    : QWidget(parent)
{
    // Only labels are tested for, so another import type gets the wording for items.
    const bool labels = importType == ImportType::labels;
    auto *view = new CButton(CButtonType::secondary, CButtonSize::medium,
                             labels ? localised([](const Translations &t) { return t.bulkInsert().success().viewLabels(); })
                                    : localised([](const Translations &t) { return t.bulkInsert().success().viewItems(); }),
                             std::move(onLeave));
    view->setObjectName(QStringLiteral("viewImported"));
    view->setIcon(labels ? CIcons::tag : CIcons::package);

    CStatusHeader::Options header;
    // The celebration is the icon font's confetti: none of the fonts the program ships draws the
    // party emoji, and a machine without a colour emoji font would show a box in its place.
    header.icon = screen_icons::confetti;
    header.title = localised([](const Translations &t) { return t.bulkInsert().success().title(); });
    // The count is captured by value, so the text can be put together again in another language
    // after the constructor has returned.
    header.subtitle = labels ? localised([createdCount](const Translations &t) { return t.bulkInsert().success().labelsCreated(createdCount); })
                             : localised([createdCount](const Translations &t) { return t.bulkInsert().success().itemsCreated(createdCount); });
    // With 0 skipped rows the note is left unset; from 1 on it appears in orange.
    if (skippedCount >= 1) {
        header.note = localised([skippedCount](const Translations &t) { return t.bulkInsert().success().rowsSkipped(skippedCount); });
        header.noteAccentColor = CAccentColor::orange;
    }
    header.accentColor = CAccentColor::green;
    // The button made above is placed inside the header, and pressing it runs onLeave.
    header.actions = {view};
    auto *status = new CStatusHeader(header);
    status->setObjectName(QStringLiteral("successHeader"));

    auto *banner = new CInfoBanner(
        {.icon = CIcons::check,
         .title = localised([](const Translations &t) { return t.bulkInsert().success().allDataSaved(); }),
         .message = labels ? localised([](const Translations &t) { return t.bulkInsert().success().useLabelsInfo(); })
                           : localised([](const Translations &t) { return t.bulkInsert().success().findItemsInfo(); }),
         .accentColor = CAccentColor::green});

    Column{new SegmentScrollView(Column{status, banner}.margins(0, 16, 0, 16).spacing(24).widget())}.attachTo(this);
}

} // namespace tovrik
