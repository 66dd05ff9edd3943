/*
 * Reads the licence texts from compiled-in resources, reflows them and shows them in a sheet.
 * showAppLicenses opens the sheet, whose body asks shippedLicenses for the texts; licenseView then
 * cuts each text up with paragraphsOf, which hands every block of lines to joinedLines. The
 * resources have to be registered before the first file is opened, and shippedLicenses sees to
 * that itself.
 */
#include "tovrik/presentation/pages/settings/app_licenses.h"

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QFile>
#include <QVBoxLayout>

// Stands outside the namespace because Q_INIT_RESOURCE can't be used inside one.
static void initLicenseResources()
{
    Q_INIT_RESOURCE(licenses);
}

namespace tovrik {

using namespace tovrik_ui;

namespace {


// The licence files part their paragraphs with blank lines and wrap their lines by hand at about
// 70 characters. A line that only wraps a sentence (the next one goes on in lower case, or it runs
// to the wrapping width) joins the next with a space, so the text wraps to the page; every other
// break (a heading, a short line, a list) stays, as a line separator: a layout ignores "\n".
QString joinedLines(const QStringList &lines)
{
    // Before a line starting with a capital, a line of 68 characters ending in a letter or comma
    // is joined, while a heading of 20 characters keeps its break, and so does a long line ending
    // in a full stop.
    constexpr qsizetype wrapped = 60;
    QString out = lines.value(0);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &previous = lines[i - 1];
        // back() and front() need lines that are not empty; paragraphsOf guarantees this by
        // skipping blank lines and trimming the others.
        const QChar last = previous.back();
        const QChar next = lines[i].front();
        const bool goesOn = next.isLower() || (previous.size() >= wrapped && (last.isLetterOrNumber() || last == QLatin1Char(',')) && next.isLetter());
        out += goesOn ? QChar(QLatin1Char(' ')) : QChar(QChar::LineSeparator);
        out += lines[i];
    }
    return out;
}

QStringList paragraphsOf(const QString &text)
{
    QStringList paragraphs;
    QStringList lines;
    // Windows line ends are turned into plain ones first. Lines A, B, blank, blank, C give two
    // paragraphs, A with B and then C: the second blank line finds nothing collected and adds
    // nothing.
    for (const QString &line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line.trimmed());
            continue;
        }
        if (!lines.isEmpty())
            paragraphs.append(joinedLines(lines));
        lines.clear();
    }
    // The last paragraph usually has no blank line after it, as shippedLicenses trims the text, so
    // it would be lost without this step.
    if (!lines.isEmpty())
        paragraphs.append(joinedLines(lines));
    return paragraphs;
}

QWidget *licenseView(const ShippedLicense &license)
{
    QList<QWidget *> parts{TextSpanView::plain(license.component, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); })};
    for (const QString &paragraph : paragraphsOf(license.text))
        parts.append(TextSpanView::plain(paragraph, [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }, true));
    QWidget *view = Column(parts).spacing(Spacing::small).widget();
    view->setObjectName(QStringLiteral("license_") + license.component);
    return view;
}

QWidget *appHeader()
{
    auto *icon = new IconGlyph(screen_icons::cube, 48, [](const CustomColorScheme &s) { return s.textPrimary; });
    // The glyph of 48 gets 16 of room on each side, which makes a square of 80.
    icon->setFixedSize(48 + 2 * 16, 48 + 2 * 16);
    auto *name = TextSpanView::plain(localised(&Translations::appName), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); });
    name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return Column{aligned(icon, Qt::AlignHCenter), name}.widget();
}

class AppLicensesSheetAction final : public SheetAction {
public:
    explicit AppLicensesSheetAction(QWidget *context) : SheetAction(context) {}

protected:
    std::optional<QString> openingLine() const override { return std::nullopt; }
    std::optional<QString> closingLine() const override { return std::nullopt; }
    PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        const SheetHeader header{false, {}, opening.close};
        EasySliverSheetPage::Options options;
        options.id = QStringLiteral("app_licenses_sheet");
        options.spacing = 24;
        return EasySliverSheetPage(
            [](ViewRef &) {
                // The licence files are read whenever these views are built, not when the page is
                // set up.
                QList<QWidget *> views{appHeader()};
                for (const ShippedLicense &license : shippedLicenses())
                    views.append(licenseView(license));
                return views;
            },
            [header](ViewRef &) { return header.build(localised(&Translations::licenses)); }, options);
    }
};

} // namespace

QList<ShippedLicense> shippedLicenses()
{
    static const QList<std::pair<QString, QString>> files{
        {QStringLiteral("Nunito"), QStringLiteral(":/licenses/Nunito-OFL.txt")},
        {QStringLiteral("Roboto Mono"), QStringLiteral(":/licenses/RobotoMono-OFL.txt")},
        {QStringLiteral("Phosphor Icons"), QStringLiteral(":/licenses/Phosphor-LICENSE.txt")},
    };
    // The comma expression makes the registration part of a static's initialiser, so it runs once,
    // on the first call, and before any file below is opened.
    static const bool registered = (initLicenseResources(), true);
    Q_UNUSED(registered);
    QList<ShippedLicense> licenses;
    for (const auto &[component, path] : files) {
        QFile file(path);
        // A file that can't be opened is left out, so the list may be shorter than the table; it
        // never holds an entry for an unread file.
        if (file.open(QIODevice::ReadOnly))
            licenses.append({component, QString::fromUtf8(file.readAll()).trimmed()});
    }
    return licenses;
}

void showAppLicenses(QWidget *context)
{
    AppLicensesSheetAction(context).show();
}

} // namespace tovrik
