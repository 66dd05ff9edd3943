/*
 * Builds a fixed page that explains what label prints are good for. build() passes the sheet page
 * two builders, one for the body and one for the header; neither watches a provider, and the
 * container is not used. explanation() makes new widgets on each call, so nothing is shared
 * between two openings of the page.
 */
#include "tovrik/presentation/printing/sheet/printing_explanation_sheet_page.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/printing/sections/printing_section_parts.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The glyphs of the four uses and of the tip.

QWidget *useCase(IconData icon, QString (Translations::*text)() const)
{
    // The text arrives as a pointer to a Translations method and not as a finished string, which
    // leaves it to localised() to call it on the translations in use. Colour and text style are
    // likewise functions of the scheme, resolved when one is at hand.
    return new IconTextRow(icon, localised(text),
                           {.iconSize = 20,
                            .gap = 12,
                            .iconColor = [](const CustomColorScheme &s) { return s.primary; },
                            .text = [](const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }});
}

QList<QWidget *> explanation()
{
    auto *description = TextSpanView::plain(localised(&Translations::printingExplanationDescription),
                                            [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    // The heading shares a column with the four uses, so the spacing of 12 applies between them,
    // while the page's spacing of 24 sets this whole block apart from the description and the tip.
    QWidget *uses = Column{PrintingSectionParts::heading(localised(&Translations::printingUseCases)),
                           useCase(CIcons::tag, &Translations::printingUseCase1),
                           useCase(screen_icons::cube, &Translations::printingUseCase2),
                           useCase(screen_icons::shieldCheck, &Translations::printingUseCase3),
                           useCase(CIcons::mapPin, &Translations::printingUseCase4)}.spacing(12).widget();
    auto *tip = new CSurface(CSurfaceType::elevated,
                             new IconTextRow(screen_icons::info, localised(&Translations::printingTip),
                                             {.iconSize = 24,
                                              .gap = 12,
                                              .iconColor = [](const CustomColorScheme &s) { return s.yellow; },
                                              .text = [](const CustomColorScheme &s) { return s.textStyles.regular14Secondary(); }}));
    tip->setPadding(QMargins(16, 16, 16, 16));
    tip->setObjectName(QStringLiteral("printingTip"));
    return {description, uses, tip};
}

} // namespace

PrintingExplanationSheetPage::PrintingExplanationSheetPage(const CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose)
    : SheetPageI(colorScheme, canBack, std::move(onClose))
{
}

PagedSheetPage PrintingExplanationSheetPage::build(foundation::ProviderContainer &) const
{
    EasySliverSheetPage::Options options;
    options.id = QString::fromLatin1(pageId);
    options.enableDrag = true;
    options.spacing = 24;
    // The header is captured by value, because this page object may be a temporary that is gone by
    // the time the builder runs.
    return EasySliverSheetPage([](ViewRef &) { return explanation(); },
                               [header = header()](ViewRef &) { return header.build(localised(&Translations::printingExplanation)); }, options);
}

} // namespace tovrik
