/*
 * Puts the component gallery together in the constructor: a top bar goes into the scaffold's
 * column first, then a scroll area holding one content widget in which the sections stand one
 * under another. The page keeps the theme button, the scroll area and the list of sections in
 * members, which the header's accessors hand out. After construction the page acts only on a tap
 * of the theme button, which runs switchThemeMode and writes through the provider container found
 * at that moment.
 */
#include "tovrik/presentation/pages/components/components_page.h"

#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/application/use_cases/settings/update_theme_mode.h"
#include "tovrik/presentation/pages/components/charts_section.h"
#include "tovrik/presentation/pages/components/content_sections.h"
#include "tovrik/presentation/pages/components/control_sections.h"
#include "tovrik/presentation/pages/components/import_section.h"
#include "tovrik/presentation/pages/components/quick_add_preview_section.h"
#include "tovrik/presentation/pages/components/sheet_sections.h"
#include "tovrik/presentation/pages/components/small_sections.h"
#include "tovrik/presentation/pages/page_back_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_scrollbar.h"
#include "tovrik_ui/components/navigation/c_app_bar.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace tovrik {

// The tap callback captures `this` while the page is still being built, which is fine because it
// runs only on a later tap.
ComponentsPage::ComponentsPage(bool canPop, QWidget *parent)
    : PageScaffold(parent),
      m_themeButton(new tovrik_ui::CIconButton(tovrik_ui::IconData{0xE472}, [this] { switchThemeMode(); },
                                               tovrik_ui::CIconButtonSize::medium, QMargins(8, 8, 8, 8))),
      m_scroll(new QScrollArea)
{
    m_themeButton->setObjectName(QStringLiteral("switchTheme"));
    column()->addWidget(new tovrik_ui::CAppBar({.title = tovrik_ui::UiText(QStringLiteral("Components")),
                                                .leading = canPop ? pageBackButton(this) : nullptr,
                                                .actions = {m_themeButton}}));

    // The order here is both the order on screen and the order sections() returns.
    m_sections = {new ImportSection,      new QuickAddPreviewSection, new TextInputSection,   new ButtonsSection,
                  new GlassButtonsSection, new ChipsSection,         new GuidanceSection,    new SwitchSection,
                  new UtilsSection,        new NavigationSection,    new TilesSection,       new ContextMenuSection,
                  new ExtraSection,        new CoreSection,          new CardsSection,       new InfoSection,
                  new FeedbackSection,     new DataSection,          new IconAnimationSection, new BottomSheetSection,
                  new ModalSheetSection,   new DialogsSection,       new ChartsSection,      new TextSection};

    // A list apart from m_sections, because the stretch added below is a layout item and not a
    // section.
    QList<tovrik_ui::LayoutItem> sections;
    for (QWidget *section : std::as_const(m_sections))
        sections << section;
    // The content widget is resized to fill the viewport, so in a tall window this stretch takes
    // the spare height and the sections stay packed at the top.
    sections << tovrik_ui::stretch();
    QWidget *content = tovrik_ui::Column(sections).margins(sidePadding, 0, sidePadding, 0).widget();
    content->setAutoFillBackground(false);

    m_scroll->setObjectName(QStringLiteral("componentsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width, so the horizontal bar can be off; a section with a
    // larger minimum width would be cut at the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setSingleStep(24);
    m_scroll->setWidget(content);
    new tovrik_ui::CScrollbar(m_scroll, false);
    column()->addWidget(m_scroll, 1);
}

// Stores the other scheme than the one shown (so from the system mode too); the new scheme
// arrives through the theme providers, the page does not wait for the store.
void ComponentsPage::switchThemeMode()
{
    // Decided by the scheme on screen, not by the stored mode: a system mode that now shows dark
    // stores light.
    const AppThemeMode mode = scheme().isDark() ? AppThemeMode::light : AppThemeMode::dark;
    // Without a provider container above the page the tap does nothing.
    if (foundation::ProviderContainer *container = tovrik_ui::ProviderScope::containerOf(this))
        container->read(updateThemeModeProvider)->call(mode);
}

} // namespace tovrik
