/*
 * Builds the "Feedback" and "Data" sections from fixed sample values. Small helpers in the unnamed
 * namespace turn literals into configured widgets; each constructor gathers these in one list in
 * display order and passes it to setChildren at the end. Neither section keeps state of its own:
 * the flash buttons act only through the widget handed to their callback, and the rest is set
 * once.
 */
#include "tovrik/presentation/pages/components/content_sections.h"

#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/data/c_code_preview.h"
#include "tovrik_ui/components/data/c_preview_row.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/data/c_stats_row.h"
#include "tovrik_ui/components/data/c_table.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

// A medium button that shows a flash bar over the window it is in.
CButton *flashButton(const char *label, CButtonType type, std::function<void(QWidget *)> show)
{
    // The button is made first and its callback set afterwards, because the callback needs the
    // button's own pointer to say where the bar is to be shown. The pointer is captured plainly,
    // as the callback belongs to that same button.
    auto *button = new CButton(type, CButtonSize::medium, text(label));
    button->setOnPressed([button, show = std::move(show)] { show(button); });
    return button;
}

// The indicator and its caption are centred separately, so captions of different length stay in
// the middle under their indicators.
QWidget *indicator(CLoadingIndicatorSize size, const char *caption)
{
    return Column{aligned(new CLoadingIndicator(size), Qt::AlignHCenter),
                  aligned(TextSpanView::plain(text(caption), [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }),
                          Qt::AlignHCenter)}
        .spacing(8)
        .widget();
}

// The widgets with the same free space before, between and after them.
QWidget *evenRow(const QList<QWidget *> &widgets)
{
    // One stretch in front and one after each widget: three widgets get four equal stretches. The
    // row's spacing of 6 comes on top and keeps neighbours apart when no free space is left.
    QList<LayoutItem> items{stretch()};
    for (QWidget *w : widgets)
        items << w << stretch();
    return Row(items).spacing(6).widget();
}

// `value` is the filled part as a fraction, 0.7 for seventy percent, while `valueText` is shown as
// given and not derived from it. The icon may be left out.
CProgressBar *progress(qreal value, const char *title, const char *valueText, CAccentColor accent, IconData icon = {})
{
    CProgressBar::Options options;
    options.value = value;
    options.title = text(title);
    options.valueText = text(valueText);
    options.icon = icon;
    options.accentColor = accent;
    options.barHeight = 8;
    options.animate = true;
    return new CProgressBar(options);
}

// The cells of a row must be in the order of the headers below: name, location, quantity.
// Quantities are plain text here like the other cells.
CTable *table(const QList<QList<const char *>> &rows, CTableOverflow overflow)
{
    CTableOptions options;
    options.headers = {text("Name"), text("Location"), text("Qty")};
    for (const auto &row : rows) {
        QList<UiText> cells;
        for (const char *cell : row)
            cells << text(cell);
        options.rows << cells;
    }
    // The one option that differs between the tables built here; headers and column spacing are
    // shared, so the two overflow modes can be compared directly.
    options.overflow = overflow;
    options.columnSpacing = CTableColumnSpacing::normal;
    return new CTable(options);
}

} // namespace

// The section can pass its title first and build the children in the body, since the base class
// adds them only on setChildren. None of the callbacks captures the section, so they don't depend
// on its lifetime.
FeedbackSection::FeedbackSection() : ComponentsSection(text("Feedback"))
{
    QList<QWidget *> children{
        flashButton("Show Success Bar", CButtonType::primary,
                    [](QWidget *on) { CFlashBarExtension::showCSuccessBar(on, text("Item created successfully")); }),
        flashButton("Show Error Bar", CButtonType::dangerous, [](QWidget *on) { CFlashBarExtension::showCErrorBar(on, text("Something went wrong")); }),
        flashButton("Show Info Bar", CButtonType::secondary, [](QWidget *on) { CFlashBarExtension::showCInfoBar(on, text("Sync in progress")); }),
        flashButton("Show Warning Bar", CButtonType::tertiary,
                    [](QWidget *on) { CFlashBarExtension::showCWarningBar(on, text("Storage almost full")); }),
        flashButton("Show Rich Success Bar", CButtonType::primary, [](QWidget *on) {
            // The rich bar takes its name and value pairs first and the title last, unlike the
            // plain bars above, which take a single message.
            CFlashBarExtension::showCSuccessBarRich(on, {{text("Name"), text("Laptop")}, {text("Location"), text("Office")}}, text("Item Created"));
        })};
    // One banner per variant, each with its own icon and accent; only the first has bullets, the
    // others pass an empty list. The loading indicators share one row, so their sizes can be
    // compared side by side.
    children << new CInfoBanner({.icon = IconData{0xE2CE}, .title = text("Standard Banner"), .message = text("This is a standard info banner with details."),
                                 .bullets = {text("Point 1: Important note"), text("Point 2: Another detail")},
                                 .accentColor = CAccentColor::primary, .variant = CInfoBannerVariant::standard})
             << new CInfoBanner({.icon = IconData{0xE4E0}, .title = text("Prominent Banner"), .message = text("This is a prominent warning banner."),
                                 .bullets = {}, .accentColor = CAccentColor::orange, .variant = CInfoBannerVariant::prominent})
             << new CInfoBanner({.icon = IconData{0xE2DC}, .title = text("Minimal Banner"), .message = text("This is a minimal info banner."),
                                 .bullets = {}, .accentColor = CAccentColor::green, .variant = CInfoBannerVariant::minimal})
             << evenRow({indicator(CLoadingIndicatorSize::small, "Small"), indicator(CLoadingIndicatorSize::medium, "Medium"),
                         indicator(CLoadingIndicatorSize::large, "Large")});
    // Called once with the full list: its order is the order on screen, and sectionChildren()
    // returns the same order.
    setChildren(children);
}

// Everything shown here is fixed sample data, so the constructor needs no provider and keeps no
// pointers beyond the base class's list of children.
DataSection::DataSection() : ComponentsSection(text("Data"))
{
    // Number and text are written separately and have to be changed together: 0.7 goes with
    // "70/100", 0.95 with 950 MB of 1 GB, and 0.3 with "3 / 10".
    QList<QWidget *> children{progress(0.7, "Items", "70/100", CAccentColor::primary), progress(0.95, "Storage", "950 MB / 1 GB", CAccentColor::red),
                              progress(0.3, "Members", "3 / 10", CAccentColor::green, IconData{0xE4D6})};
    // Of the preview rows, the valid one passes no message, while the warning and the error each
    // add a text that names the problem. The first table has short cells; the second has long
    // ones, so that the ellipsis has something to cut in a narrow column.
    children << new CStatsRow({{text("Items"), text("65/100"), CAccentColor::primary},
                               {text("Members"), text("3/5"), CAccentColor::green},
                               {text("Labels"), text("12"), CAccentColor::purple}})
             << new CPreviewRow(CPreviewRowStatus::valid, {{text("Name"), text("Laptop Pro")}, {text("Location"), text("Office")}, {text("Quantity"), text("1")}})
             << new CPreviewRow(CPreviewRowStatus::warning, {{text("Name"), text("Unknown Item")}, {text("Location"), text("")}},
                                text("Missing location"))
             << new CPreviewRow(CPreviewRowStatus::error, {{text("Name"), text("")}, {text("Barcode"), text("INVALID")}}, text("Name is required"))
             << new CCodePreview(QStringLiteral("KT-2024-001\nKT-2024-002\nKT-2024-003"), text("Generated Codes"), IconData{0xE0B8})
             << table({{"Laptop Pro", "Office", "1"}, {"Monitor", "Office", "2"}, {"Keyboard", "Desk", "3"}}, CTableOverflow::wrap)
             << table({{"Laptop Pro 16-inch M3 Max", "Main Office Building", "1"},
                       {"Monitor Ultra Wide", "Conference Room", "2"},
                       {"Mechanical Keyboard", "Developer Desk", "3"}},
                      CTableOverflow::ellipsis);
    setChildren(children);
}

} // namespace tovrik
