/*
 * Builds the sample content of one gallery section: three lists of widgets, for the wizard's
 * steps, the feedback and the previews, joined in that order by the constructor. Helpers in the
 * unnamed namespace turn literals into texts, tables, buttons and bars, and headed lays a group
 * out as a flat list so that groups can be added with +. Only wizardSteps stores widgets in
 * members, and the live parts work on those: the two toggles write back their chosen index, and
 * Previous and Next go through setPosition, which needs the stepper and both buttons to exist.
 */
#include "tovrik/presentation/pages/components/import_section.h"

#include "tovrik/presentation/pages/bulk_insert/import_preview_cards.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/data/c_code_preview.h"
#include "tovrik_ui/components/data/c_drop_zone.h"
#include "tovrik_ui/components/data/c_preview_row.h"
#include "tovrik_ui/components/data/c_progress_bar.h"
#include "tovrik_ui/components/data/c_stats_row.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/components/data/c_table.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/icon/c_circle_icon.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/info/c_info_tile.h"
#include "tovrik_ui/components/info/c_status_header.h"
#include "tovrik_ui/components/info/c_summary_card.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/gallery/label_preview_table.h"
#include "tovrik_ui/gallery/preview_cards.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

// Both toggles in wizardSteps take their options from here, so they keep the same look when it is
// changed.
CMultiToggleButtonOptions containedToggle()
{
    CMultiToggleButtonOptions options;
    options.contained = true;
    return options;
}

QString quoted(const char *s) { return QLatin1Char('"') + QString::fromUtf8(s) + QLatin1Char('"'); }
// Adds no spaces of its own, so the parts around the quotes must bring them: "Row 8: Type ",
// "Invalid" and " not recognized" give Row 8: Type "Invalid" not recognized. Without the last part
// the text ends at the closing quote.
UiText quotedText(const char *before, const char *inQuotes, const char *after = "")
{
    return UiText(QString::fromUtf8(before) + quoted(inQuotes) + QString::fromUtf8(after));
}

// The style is passed as a function of the scheme rather than as a finished value, so no colour is
// fixed at the time the heading is built.
QWidget *subHeading(const char *s)
{
    return TextSpanView::plain(text(s), [](const CustomColorScheme &c) { return c.textStyles.bold16Primary(); });
}

// A sub-heading, its 8 below, the samples and the gap after them.
QList<QWidget *> headed(const char *heading, const QList<QWidget *> &samples, int gapAfter)
{
    // A single sample gives a list of four widgets: heading, gap of 8, sample, closing gap.
    // Nothing is put between several samples, so callers that want them apart add a gapBox
    // themselves or pass one widget made by spaced.
    return QList<QWidget *>{subHeading(heading), gapBox(8)} + samples + QList<QWidget *>{gapBox(gapAfter)};
}

// The samples `spacing` apart in one column.
QWidget *spaced(const QList<QWidget *> &samples, int spacing) { return Column(samples).spacing(spacing).widget(); }

// An empty value becomes a dash so that its cell is not blank: the row "location", "", "Building
// A" shows the dash in its second column. Headers go through the same conversion.
QList<UiText> texts(const QStringList &values)
{
    QList<UiText> out;
    for (const QString &v : values)
        out << UiText(v.isEmpty() ? QStringLiteral("—") : v);
    return out;
}

// Rows must list their cells in the order of the headers, one for each. Without a columnWidth the
// option stays unset, which differs from a width of 0; of the two sample tables only the scrolling
// one sets it.
CTable *table(const QStringList &headers, const QList<QStringList> &rows, CTableOverflow overflow, CTableColumnSpacing spacing,
              std::optional<qreal> columnWidth = std::nullopt)
{
    CTableOptions options;
    options.headers = texts(headers);
    for (const QStringList &row : rows)
        options.rows << texts(row);
    options.overflow = overflow;
    options.columnSpacing = spacing;
    options.columnWidth = columnWidth;
    return new CTable(options);
}

// The options are taken by value, so the two settings below change this copy and replace whatever
// the caller gave for them. This keeps all sample bars at one height and animated, and callers
// fill in only what differs.
CProgressBar *progress(CProgressBar::Options options)
{
    options.barHeight = 8;
    options.animate = true;
    return new CProgressBar(options);
}

// The default handler is a callable that does nothing. Passing {} for onPressed instead gives an
// empty std::function with no target, which is how the stepper's two buttons start until
// setPosition gives them their handlers.
CButton *button(CButtonType type, const char *label, IconData icon = {}, std::function<void()> onPressed = nothing)
{
    auto *b = new CButton(type, CButtonSize::medium, text(label), std::move(onPressed));
    // A button without an icon is left as its constructor made it.
    if (!icon.isNull())
        b->setIcon(icon);
    return b;
}

// The list is built at the first call and lives until the program ends, so the reference stays
// valid and the three preview tables read the same rows. Row 3 is the only one with an error
// status and the only one with a message. Rows 1, 4 and 5 have no parent, given as nullopt rather
// than as an empty string.
const QList<gallery::LabelPreviewData> &sampleLabels()
{
    using gallery::LabelPreviewStatus;
    using gallery::LabelPreviewType;
    static const QList<gallery::LabelPreviewData> rows{
        {1, LabelPreviewType::location, std::nullopt, QStringLiteral("Building A"), LabelPreviewStatus::valid, std::nullopt},
        {2, LabelPreviewType::location, QStringLiteral("Building A"), QStringLiteral("Floor 1"), LabelPreviewStatus::valid, std::nullopt},
        {3, LabelPreviewType::location, QStringLiteral("Unknown"), QStringLiteral("Room 101"), LabelPreviewStatus::error,
         QStringLiteral("Parent ") + quoted("Unknown") + QStringLiteral(" not found")},
        {4, LabelPreviewType::type, std::nullopt, QStringLiteral("Electronics"), LabelPreviewStatus::valid, std::nullopt},
        {5, LabelPreviewType::tag, std::nullopt, QStringLiteral("Fragile"), LabelPreviewStatus::valid, std::nullopt},
    };
    return rows;
}

// The counts are fixed at 22 valid and 3 errors, matching the total of 25 in the stats row of
// feedback. The filter callback ignores its argument, so the bar is created twice in previews,
// once for each value of errorsOnly.
QWidget *validationBar(bool errorsOnly)
{
    // The count goes in at %1, so the two labels read "22 valid" and "3 errors".
    const ValidationStatsBar::Texts labels{
        .valid = [](int n) { return UiText(QStringLiteral("%1 valid").arg(n)); },
        .errors = [](int n) { return UiText(QStringLiteral("%1 errors").arg(n)); },
        .showAll = text("Show all"),
        .errorsOnly = text("Errors only"),
    };
    return new ValidationStatsBar(22, 3, errorsOnly, [](bool) {}, labels);
}

} // namespace

ImportSection::ImportSection() : ComponentsSection(text("Import Components"))
{
    // wizardSteps has to run here because it fills the pointers that the class's accessors return,
    // which are null until then. The order in which the three calls run does not matter, since
    // feedback and previews touch no members; the order on the page comes from the + alone.
    setChildren(wizardSteps() + feedback() + previews());
}

// Creates the widgets kept in members first and places them in the returned list afterwards,
// because setPosition has to reach the stepper and its buttons before the list is put together.
QList<QWidget *> ImportSection::wizardSteps()
{
    // The comma joins two steps in one statement: the index is stored, then the toggle is told to
    // show it. The lambda reads m_typeToggle when it is called, not when it is made, so it is fine
    // that the member is assigned only after the constructor returns. It captures this, so the
    // section must outlive the toggle's callbacks.
    m_typeToggle = new CMultiToggleButton({text("Labels"), text("Items")}, m_importType,
                                          [this](int index) { m_importType = index, m_typeToggle->setSelectedIndex(index); }, containedToggle());
    // Works like the toggle above, but for m_formatGuide. A choice changes the toggle and the
    // value that formatGuide() returns; the tables and the code preview further down are built
    // once and stay as they are.
    m_formatToggle = new CMultiToggleButton({text("Table"), text("CSV")}, m_formatGuide,
                                            [this](int index) { m_formatGuide = index, m_formatToggle->setSelectedIndex(index); },
                                            containedToggle());
    // The label grows to take the spare width, which pushes the toggle to the end of the row,
    // while the alignment keeps the label centred against the toggle's height.
    QWidget *guideRow =
        Row{grow(aligned(new CLabel(text("Expected Format"), {.leadingIcon = IconData{0xE23A}}), Qt::AlignVCenter)), m_formatToggle}.spacing(6).widget();
    auto *guideSurface = new CSurface(CSurfaceType::elevated, guideRow);
    guideSurface->setPadding(QMargins(16, 16, 16, 16));

    // Six columns of 120 need 720 in width before any spacing, so in a narrower view the table has
    // something to scroll. The pointer is kept for wideTable().
    m_wideTable = table({"name", "code", "location", "type", "quantity", "tags"},
                        {{"Laptop Dell XPS 15", "LAP-001-ABCD", "Room 101 Building A", "Electronics", "5", "Fragile, High Value"},
                         {"Office Chair Premium", "CHR-002-XYZ", "Room 102 Storage", "Furniture", "10", "Warranty"}},
                        CTableOverflow::scroll, CTableColumnSpacing::normal, 120);

    // The message is built from the scheme because its highlighted word uses the scheme's bold
    // style with the scheme's orange. The outer span holds "Use " and its two children follow it,
    // so the whole reads "Use location for physical places." The spans with nullopt set no style
    // of their own.
    auto *richTile = new CInfoTile({.icon = IconData{0xE316},
                                    .title = text("location"),
                                    .messageSpan = [](const CustomColorScheme &s) {
                                        // This is a copy, so changing its colour leaves the
                                        // scheme's own style untouched.
                                        TextStyle bold = s.textStyles.bold14Primary();
                                        bold.color = s.orange;
                                        return TextSpan{text("Use "), std::nullopt,
                                                        {TextSpan{text("location"), bold, {}}, TextSpan{text(" for physical places."), std::nullopt, {}}}};
                                    },
                                    .accentColor = CAccentColor::orange});

    // Steps count from 1 here: m_position starts at 1, which stands for "Select File", and 3 is
    // "Confirm".
    m_stepper = new CStepper({.currentStep = m_position, .steps = {text("Select File"), text("Preview"), text("Confirm")}});
    // Both buttons start with an empty handler, as which of them may act depends on the position.
    // The object names let Qt lookups such as findChild tell the two apart.
    m_previous = button(CButtonType::secondary, "Previous", {}, {});
    m_previous->setObjectName(QStringLiteral("previous"));
    m_next = button(CButtonType::primary, "Next", {}, {});
    m_next->setObjectName(QStringLiteral("next"));
    // Must come after the stepper and both buttons are created, since it uses all three pointers.
    // At the starting position of 1 it leaves Previous without a handler and gives Next one.
    setPosition(m_position);

    // The list order is the order on the page. Drop zone states follow each other at 16, and the
    // last is followed by 24. The format guide's own gap of 16 and the two extra boxes add up to
    // 48 before the next heading. The three info tiles after the code preview have no sub-heading,
    // so they are added as a bare list with its own gap. The stepper and its buttons form one
    // group, with a gapBox of 12 between them.
    return headed("Import Type Toggle", {leftAligned(m_typeToggle)}, 24)
           + headed("Circle Icon Variants",
                    {rowOf({new CCircleIcon(IconData{0xE4C0}, CAccentColor::primary, CCircleIconSize::medium),
                            new CCircleIcon(IconData{0xE184}, CAccentColor::green, CCircleIconSize::medium),
                            new CCircleIcon(IconData{0xE23C}, CAccentColor::red, CCircleIconSize::medium),
                            new CCircleIcon(IconData{0xE4E0}, CAccentColor::orange, CCircleIconSize::large)},
                           12, false)},
                    24)
           + headed("Drop Zone - Empty State",
                    {new CDropZone({.icon = IconData{0xE4C0},
                                    .title = text("Drop CSV file here"),
                                    .subtitle = text("or click to browse"),
                                    .hint = text("Supported: .csv • Max size: 5MB"),
                                    .accentColor = CAccentColor::primary})},
                    16)
           + headed("Drop Zone - Success State",
                    {new CDropZone({.icon = IconData{0xE184},
                                    .title = text("labels_import.csv"),
                                    .subtitle = text("✓ Format valid"),
                                    .hint = text("2.4 KB • 15 rows"),
                                    .accentColor = CAccentColor::green,
                                    .actionLabel = text("Change file")})},
                    16)
           + headed("Drop Zone - Loading State",
                    {new CDropZone({.title = text("Processing file..."),
                                    .subtitle = text("Validating format and content"),
                                    .accentColor = CAccentColor::primary,
                                    .isLoading = true})},
                    16)
           + headed("Drop Zone - Error State",
                    {new CDropZone({.icon = IconData{0xE23C},
                                    .title = text("Invalid File Format"),
                                    .subtitle = text("Unknown columns: kategorie, umisteni"),
                                    .accentColor = CAccentColor::red,
                                    .actionLabel = text("Try another file")})},
                    24)
           + headed("Format Guide Header", {guideSurface}, 16) + QList<QWidget *>{gapBox(16), gapBox(16)}
           + headed("CTable - Wide spacing",
                    {table({"type", "parent", "name"},
                           {{"location", "", "Building A"}, {"location", "Building A", "Floor 1"}, {"type", "", "Electronics"}},
                           CTableOverflow::wrap, CTableColumnSpacing::wide)},
                    16)
           + headed("CTable - Horizontal scroll", {m_wideTable}, 16)
           + headed("Code Preview (CCodePreview)",
                    {new CCodePreview(QStringLiteral("type,parent,name\nlocation,,Building A\nlocation,Building A,Floor 1\ntype,,Electronics\ntag,,Fragile"),
                                      text("CSV Format"), IconData{0xE1BC})},
                    24)
           + QList<QWidget *>{spaced({new CInfoTile({.icon = IconData{0xE316},
                                                     .title = text("Location"),
                                                     .message = text("Physical places where items are stored. Can be nested (Building → Floor → Room)."),
                                                     .accentColor = CAccentColor::orange}),
                                      new CInfoTile({.icon = IconData{0xE466},
                                                     .title = text("Type"),
                                                     .message = text("Categories for items. Each item has exactly one type."),
                                                     .accentColor = CAccentColor::purple}),
                                      new CInfoTile({.icon = IconData{0xE478},
                                                     .title = text("Tag"),
                                                     .message = text("Flexible labels. Items can have multiple tags."),
                                                     .accentColor = CAccentColor::green})},
                                     0),
                              gapBox(16)}
           + headed("Info Tile with RichText", {richTile}, 24)
           + headed("Stepper (CStepper)", {m_stepper, gapBox(12), rowOf({m_previous, m_next}, 8, false)}, 24);
}

// Uses no members, so everything built here is fixed once made; the action buttons of the
// completed header have the do-nothing handler.
QList<QWidget *> ImportSection::feedback()
{
    // Bullets come last so that they can be left out; only the banner about validation errors
    // passes some, three in number. The icon is taken as a bare code point and wrapped in IconData
    // here, which keeps the calls short.
    const auto banner = [](CInfoBannerVariant variant, char32_t icon, const char *title, const char *message, CAccentColor accent,
                           QList<UiText> bullets = {}) {
        return new CInfoBanner({.icon = IconData{icon},
                                .title = text(title),
                                .message = text(message),
                                .bullets = std::move(bullets),
                                .accentColor = accent,
                                .variant = variant});
    };
    // Built ahead of the list because its actions hold a nested row of buttons. It passes an emoji
    // where the other status header passes an icon, so the two samples cover both ways of heading
    // it.
    auto *complete = new CStatusHeader({.emoji = text("🎉"),
                                        .title = text("Import Complete!"),
                                        .subtitle = text("10 labels created"),
                                        .note = text("2 rows skipped"),
                                        .accentColor = CAccentColor::green,
                                        .actions = {rowOf({button(CButtonType::secondary, "View Labels", IconData{0xE478}),
                                                           button(CButtonType::secondary, "Download Report", IconData{0xE20A})},
                                                          12, false)}});
    // A progress bar's value is a fraction, and the text beside it is separate and not worked out
    // from it: 13 of 20 is 0.65, written by hand as "65%", while the inline bar has 0.75 next to
    // "152". When changing one, check the other. The stats must agree in the same way, 22 valid
    // and 3 errors making 25. The Items summary card gets an empty list on purpose of showing a
    // card without entries.
    return headed("Status Chips (CStatusChip)",
                  // Wrapped: five chips with icons are wider than a phone.
                  {wrapOf({new CStatusChip(text("OK"), CAccentColor::green, IconData{0xE182}),
                          new CStatusChip(text("Error"), CAccentColor::red, IconData{0xE4E2}),
                          new CStatusChip(text("location"), CAccentColor::orange, IconData{0xE316}),
                          new CStatusChip(text("type"), CAccentColor::purple, IconData{0xE466}),
                          new CStatusChip(text("tag"), CAccentColor::green, IconData{0xE478})},
                         8, 8)},
                  16)
           + headed("Count Badges (use CStatusChip)",
                    {rowOf({new CStatusChip(text("5"), CAccentColor::primary), new CStatusChip(text("12"), CAccentColor::green),
                            new CStatusChip(text("3"), CAccentColor::red), new CStatusChip(text("8"), CAccentColor::orange)},
                           8, false)},
                    24)
           + headed("Stats Row (CStatsRow)",
                    {new CStatsRow({{text("Total"), text("25"), CAccentColor::primary},
                                    {text("Valid"), text("22"), CAccentColor::green},
                                    {text("Errors"), text("3"), CAccentColor::red}})},
                    24)
           + headed("Info Banners (CInfoBanner)",
                    {spaced({banner(CInfoBannerVariant::standard, 0xE184, "File format is valid", "All required columns are present",
                                    CAccentColor::green),
                             banner(CInfoBannerVariant::standard, 0xE4E2, "3 rows have validation errors", "Please review and fix the issues below",
                                    CAccentColor::red,
                                    {quotedText("Row 5: Location ", "Unknown Room", " not found"), quotedText("Row 8: Type ", "Invalid", " not recognized"),
                                     quotedText("Row 12: Missing required field ", "name")}),
                             banner(CInfoBannerVariant::prominent, 0xE4E0, "3 rows will be skipped", "These rows have errors and won't be imported.",
                                    CAccentColor::red),
                             banner(CInfoBannerVariant::standard, 0xE2CE, "Tip",
                                    "Parent labels must exist in the app or be defined earlier in the same file.", CAccentColor::yellow)},
                            12)},
                    24)
           + headed("Summary Cards (CSummaryCard)",
                    {spaced({new CSummaryCard(text("Locations"), IconData{0xE316}, CAccentColor::orange,
                                              {text("Building A"), text("Floor 1"), text("Room 101"), text("Room 102")}),
                             new CSummaryCard(text("Types"), IconData{0xE466}, CAccentColor::purple,
                                              {text("Electronics"), text("Furniture"), text("Supplies")}),
                             new CSummaryCard(text("Tags"), IconData{0xE478}, CAccentColor::green,
                                              {text("Fragile"), text("High Value"), text("Warranty")}),
                             new CSummaryCard(text("Items"), IconData{0xE390}, CAccentColor::primary, {})},
                            12)},
                    24)
           + headed("Status Headers (CStatusHeader)",
                    {new CStatusHeader({.icon = IconData{0xE182},
                                        .title = text("Ready to Import"),
                                        .subtitle = text("10 labels will be created"),
                                        .accentColor = CAccentColor::green}),
                     gapBox(16), complete},
                    24)
           + headed("CProgressBar - Standard",
                    {progress({.value = 0.65, .title = text("Creating labels..."), .valueText = text("13 of 20 (65%)"),
                               .accentColor = CAccentColor::primary})},
                    16)
           + headed("CProgressBar - With icon",
                    {progress({.value = 0.45, .title = text("Importing items..."), .valueText = text("45%"), .icon = IconData{0xE390},
                               .accentColor = CAccentColor::green})},
                    16)
           + headed("CProgressBar - Inline value (CListChart style)",
                    {progress({.value = 0.75, .title = text("Electronics"), .valueText = text("152"), .icon = IconData{0xE466},
                               .accentColor = CAccentColor::purple, .inlineValue = true})},
                    16)
           + headed("CProgressBar - Compact format (for CListChart)",
                    {progress({.value = 0.45, .title = text("Office Supplies"), .valueText = text("89"), .secondaryValueText = text("45%"),
                               .icon = IconData{0xE390}, .accentColor = CAccentColor::orange, .compact = true})},
                    16)
           + headed("CProgressBar - Transparent background",
                    {progress({.value = 0.3, .title = text("Storage"), .valueText = text("30%"), .backgroundColor = QColor(Qt::transparent),
                               .accentColor = CAccentColor::green})},
                    24);
}

// Like feedback, this keeps no pointers. Where a component has several layouts, the same kind of
// data is shown in each, so that only the layout differs.
QList<QWidget *> ImportSection::previews()
{
    using gallery::LabelPreviewLayout;
    // Each call makes a new table over the shared rows of sampleLabels, with a callback that
    // ignores the index it is given.
    const auto labelTable = [](LabelPreviewLayout layout) { return new gallery::LabelPreviewTable(sampleLabels(), [](int) {}, layout); };
    // Turns pairs of label and value into cells in the order given. An empty value, such as the
    // parent of a tag, is passed on as empty text; the dash that texts puts in for empty table
    // values is not applied here.
    const auto cells = [](const QList<std::pair<const char *, const char *>> &pairs) {
        QList<CPreviewCell> out;
        for (const auto &[label, value] : pairs)
            out << CPreviewCell{text(label), text(value)};
        return out;
    };
    // The stretch between the buttons takes the spare width, so Back sits at the start and
    // Continue at the end.
    QWidget *footer =
        Row{button(CButtonType::tertiary, "Back", IconData{0xE058}), stretch(), button(CButtonType::primary, "Continue", IconData{0xE06C})}.spacing(6).widget();

    // The grid rows leave the layout argument at its default. The inline ones must name it, and as
    // it comes after the message, the valid inline row passes {} for a message it does not have.
    // The last group closes with 32 instead of 24, which ends the section.
    return headed("CPreviewRow - Grid layout (default)",
                  {new CPreviewRow(CPreviewRowStatus::valid, cells({{"type", "location"}, {"parent", "Building A"}, {"name", "Floor 1"}})),
                   gapBox(8),
                   new CPreviewRow(CPreviewRowStatus::error, cells({{"type", "location"}, {"parent", "Unknown"}, {"name", "Room 101"}}),
                                   quotedText("Parent ", "Unknown", " not found"))},
                  16)
           + headed("CPreviewRow - Inline layout",
                    {new CPreviewRow(CPreviewRowStatus::valid, cells({{"type", "location"}, {"parent", ""}, {"name", "Building A"}}), {},
                                     CPreviewRowLayout::inline_),
                     gapBox(8),
                     new CPreviewRow(CPreviewRowStatus::warning, cells({{"type", "tag"}, {"parent", ""}, {"name", "Fragile"}}),
                                     text("Will be skipped - duplicate entry"), CPreviewRowLayout::inline_)},
                    24)
           + headed("ValidationStatsBar", {validationBar(false), gapBox(8), validationBar(true)}, 24)
           + headed("LabelPreviewTable - Cards layout (default)", {labelTable(LabelPreviewLayout::cards)}, 16)
           + headed("LabelPreviewTable - Table layout (scrollable)", {labelTable(LabelPreviewLayout::table)}, 16)
           + headed("LabelPreviewTable - Compact layout", {labelTable(LabelPreviewLayout::compact)}, 24)
           + headed("Item Preview Cards (App-specific)",
                    {new gallery::ItemPreviewCard({QStringLiteral("Laptop Dell XPS 15"), QStringLiteral("LAP-001"), QStringLiteral("Room 101"),
                                                   QStringLiteral("Electronics"), 5, {QStringLiteral("Fragile"), QStringLiteral("High Value")},
                                                   gallery::ItemPreviewStatus::valid, std::nullopt},
                                                  nothing),
                     gapBox(8),
                     new gallery::ItemPreviewCard({QStringLiteral("Office Chair"), QStringLiteral("CHR-002"), QStringLiteral("Unknown Room"),
                                                   QStringLiteral("Furniture"), 10, {}, gallery::ItemPreviewStatus::error,
                                                   QStringList{QStringLiteral("Location ") + quoted("Unknown Room") + QStringLiteral(" not found")}},
                                                  nothing)},
                    24)
           + headed("Footer Navigation", {footer}, 32);
}

// Every change of step goes through here, so the stored position, the stepper and the two handlers
// agree afterwards. The position is not clamped: it stays within 1 to 3 because it starts at 1 and
// a button has a handler only while its move stays in that range.
void ImportSection::setPosition(int position)
{
    m_position = position;
    m_stepper->setCurrentStep(position);
    // At 1 Previous gets an empty handler, at 2 both buttons can act, and at 3 Next gets the empty
    // one. The lambdas read m_position when pressed rather than capturing the position: from 2,
    // Next leads to 3, and Previous then leads back to 2.
    m_previous->setOnPressed(position >= 2 ? std::function<void()>([this] { setPosition(m_position - 1); }) : std::function<void()>());
    m_next->setOnPressed(position <= 2 ? std::function<void()>([this] { setPosition(m_position + 1); }) : std::function<void()>());
}

} // namespace tovrik
