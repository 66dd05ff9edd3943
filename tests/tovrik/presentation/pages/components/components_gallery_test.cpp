// The developer component gallery: its page and theme switch, the section frame and the charts.
#include "tovrik/presentation/pages/components/charts_section.h"
#include "tovrik/presentation/pages/components/components_page.h"
#include "tovrik/presentation/pages/components/components_section.h"
#include "tovrik/presentation/pages/components/content_sections.h"
#include "tovrik/presentation/pages/components/control_sections.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik/presentation/pages/components/scheme_built_view.h"
#include "tovrik/presentation/pages/components/small_sections.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/charts/c_bar_chart.h"
#include "tovrik_ui/components/charts/c_list_chart.h"
#include "tovrik_ui/components/charts/c_pie_chart.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/extra/c_option_chip.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/components/navigation/c_bottom_navbar_item.h"
#include "tovrik_ui/components/navigation/c_nav_item.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/event_loop.h"
#include "support/screen/screen_test.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/shell/fixed_settings.h"
#include "tovrik/presentation/stored_settings.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tovrik;
using namespace tovrik_ui;

namespace {

// Drives the gallery with real mouse and key events and compares what its sections, pages and
// routes then show with fixed expectations. A test mounts fresh widgets into the host, lets time
// pass with advance, settle or processEventsUntil, and reads the state afterwards. Scheme changes
// go through host().theme() and can replace the widgets inside a section, so these are fetched
// again through the section's accessors. Texts, settings and provider overrides are set before
// mounting. The helpers share the host, and shootSettled hands it back in the light scheme.
class ComponentsGalleryTest : public testsupport::ScreenTest {
protected:
    // Shows the sections one under another, 396 wide, their samples entered.
    QWidget *mountSections(const QList<QWidget *> &sections)
    {
        // 420 wide with 12 of margin on both sides leaves the column 420 - 24 = 396.
        host().setMargins(12);
        QWidget *column = mount(Column(sections).widget(), 420);
        advance(800);
        return column;
    }

    // Saves the light and the dark shot, letting the section's samples enter after each scheme
    // change (the section is built again for the new scheme).
    void shootSettled(const QString &name)
    {
        for (const auto *s : {&lightColorScheme(), &darkColorScheme()}) {
            host().theme().setScheme(*s);
            advance(800);
            testsupport::saveScreenshot(host(), name, s->isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
        }
        // The host is left in light after the dark shot. Code after a shot relies on this: the
        // tiles test sets dark next and needs it to be a real change.
        host().theme().setScheme(lightColorScheme());
        advance(800);
    }
};

// Builds the English text table for a test to install with setTexts. The asynchronous build is
// awaited first, so that buildSync runs when that build has finished.
TextTable english()
{
    const AppLocale en(AppLocale::en);
    testsupport::await(en.build());
    return TextTable::of(en.buildSync(), en.languageCode());
}

QStringList labelsOf(const QList<CPieChartData> &points)
{
    QStringList labels;
    for (const CPieChartData &p : points)
        labels << p.label.fixedText();
    return labels;
}

TEST_F(ComponentsGalleryTest, ASectionStacksItsTitleAndChildrenSixteenApart)
{
    auto *first = gallery_layout::gapBox(40), *second = gallery_layout::gapBox(30);
    auto *section = mount(new ComponentsSection(UiText(QStringLiteral("Utils")), {first, second}), 300);
    auto *title = static_cast<TextSpanView *>(section->titleView());
    EXPECT_EQ(title->plainText(), "Utils");
    EXPECT_EQ(title->geometry().top(), 0);
    // QRect::bottom() is the last row inside the widget, top + height - 1, so the + 1 gives the
    // first row below it. With first at top t and 40 high, bottom is t + 39 and second must start
    // at t + 40 + 16 = t + 56.
    EXPECT_EQ(first->geometry().top(), title->geometry().bottom() + 1 + 16);
    EXPECT_EQ(second->geometry().top(), first->geometry().bottom() + 1 + 16);
    // The hinted height counts another 16 below the last child, the gap that follows a child even
    // when no other comes after it.
    EXPECT_EQ(section->sizeHint().height(), second->geometry().bottom() + 1 + 16);
}

TEST_F(ComponentsGalleryTest, TheChartsSectionShowsEveryChartAndItsToggleSwitchesThePie)
{
    host().setMargins(12);
    auto *charts = mount(new ChartsSection, 600);
    // This pointer belongs to the light build of the section. After the scheme change below it
    // serves just as an address to compare with; the new widgets come from charts->section().
    ComponentsSection *section = charts->section();
    ASSERT_TRUE(section);
    EXPECT_EQ(static_cast<TextSpanView *>(section->titleView())->plainText(), "Charts");
    ASSERT_EQ(section->sectionChildren().size(), 51);
    QStringList headings;
    // sectionChildren() mixes headings with samples: 15 of the 51 are text views whose parent is
    // the section itself. The parent check leaves out text that sits inside a widget of its own.
    for (QWidget *child : section->sectionChildren())
        if (auto *text = qobject_cast<TextSpanView *>(child); text && child->parentWidget() == section)
            headings << text->plainText();
    EXPECT_EQ(headings, (QStringList{"CStatCard", "CStatsSection", "CPieChart", "CPieChart with Icons", "CBarChart",
                                     "CBarChart - Adaptive (20 bars, maxVisibleXLabels: 6)", "CBarChart with Legend",
                                     "CBarChart.grouped - Multiple Series", "CBarChart.grouped - Three Series", "CListChart",
                                     "CListChart with maxHeight", "CLegendItem", "CLegendItemAlt", "CStatsSection + CPieChart",
                                     "CLabel - Statistics Examples"}));

    // The framed pie merges the two points below 5 % into one others slice.
    const QList<CPieChart *> pies = section->findChildren<CPieChart *>();
    ASSERT_EQ(pies.size(), 4);
    const auto merged = std::find_if(pies.begin(), pies.end(), [](CPieChart *p) { return p->hasOthers(); });
    // find_if gives end() when no pie has an others slice, and the next check dereferences the
    // result, so the test has to stop here in that case.
    ASSERT_NE(merged, pies.end());
    EXPECT_EQ(labelsOf((*merged)->othersMembers()), (QStringList{"Office", "Closet"}));
    // The adaptive charts: 20, 30 and 60 days; the 60 take the palette in turn.
    QList<int> dayCounts;
    for (CBarChart *chart : section->findChildren<CBarChart *>())
        if (chart->options().maxVisibleXLabels == 6)
            dayCounts << chart->dataCount();
    EXPECT_EQ(dayCounts, (QList<int>{20, 30, 60}));

    // The toggle's option picks the pie's points and outlives a scheme change.
    EXPECT_EQ(labelsOf(charts->distributionChart()->displayedPoints()), (QStringList{"Kitchen", "Bedroom", "Garage"}));
    charts->distributionToggle()->tapOption(1);
    advance(400);
    EXPECT_EQ(charts->distributionOption(), 1);
    EXPECT_EQ(charts->distributionToggle()->selectedIndex(), 1);
    EXPECT_EQ(labelsOf(charts->distributionChart()->displayedPoints()), (QStringList{"Tools", "Food", "Clothes"}));

    host().theme().setScheme(darkColorScheme());
    advance(800);
    // A different section object shows that the content was built again. The chosen option must
    // therefore be kept outside the replaced widgets, or the new toggle would stand at its initial
    // option.
    EXPECT_NE(charts->section(), section);
    EXPECT_EQ(charts->distributionToggle()->selectedIndex(), 1);
    EXPECT_EQ(labelsOf(charts->distributionChart()->displayedPoints()), (QStringList{"Tools", "Food", "Clothes"}));
    // Scheme colours are the new scheme's: the bedroom of the framed pie is dark's accent.
    const QList<CPieChartData> framedPoints = charts->section()->findChildren<CPieChart *>()[1]->displayedPoints();
    EXPECT_EQ(framedPoints[1].label.fixedText(), "Bedroom");
    EXPECT_EQ(framedPoints[1].color, darkColorScheme().accent);

    charts->distributionToggle()->tapOption(0);
    advance(400);
    shootSettled(QStringLiteral("charts_section"));
}

TEST_F(ComponentsGalleryTest, TheSmallSectionsKeepTheirViewState)
{
    auto *chips = new ChipsSection;
    auto *core = new CoreSection;
    auto *switches = new SwitchSection;
    mountSections({new GlassButtonsSection, chips, new GuidanceSection, switches, new UtilsSection, new ContextMenuSection, new ExtraSection,
                   core, new InfoSection, new IconAnimationSection});

    // Exactly one option chip is selected; a tap on either moves the selection to the other.
    const auto shown = [&] { return QStringList{chips->expirationChip()->text().plainText(), chips->locationChip()->text().plainText()}; };
    EXPECT_EQ(shown(), (QStringList{"Expiration", "Location: Kitchen"}));
    // Location starts selected. Tapping it selects expiration, tapping it again takes the
    // selection back, and tapping expiration selects that one, so both a selected and an
    // unselected chip get tapped.
    for (COptionChip *tapped : {chips->locationChip(), chips->locationChip(), chips->expirationChip()}) {
        const bool before = chips->expirationSelected();
        QTest::mouseClick(tapped, Qt::LeftButton);
        advance(300);
        EXPECT_NE(chips->expirationSelected(), before);
    }
    EXPECT_EQ(shown(), (QStringList{"Expiration: May 14", "Location"}));

    // The selectable option flips on a tap, and is built again in the new state.
    auto surfaceOf = [&] { return qobject_cast<CSelectableSurface *>(core->selectableOption()->content()); };
    // surfaceOf() gives null when the content is of another type, and the next lines dereference
    // it. It is a function rather than a stored pointer because the tap below replaces the
    // surface.
    ASSERT_TRUE(surfaceOf());
    EXPECT_FALSE(surfaceOf()->isSelected());
    QTest::mouseClick(surfaceOf(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(core->optionSelected());
    EXPECT_TRUE(surfaceOf()->isSelected());

    // The switch starts on and follows its taps.
    EXPECT_TRUE(switches->sampleSwitch()->value());
    QTest::mouseClick(switches->sampleSwitch(), Qt::LeftButton);
    advance(300);
    EXPECT_FALSE(switches->switchValue());
    EXPECT_FALSE(switches->sampleSwitch()->value());

    shootSettled(QStringLiteral("components_small_sections"));
}

TEST_F(ComponentsGalleryTest, TheButtonsAndNavigationSectionsShowEveryLookAndKeepTheirSelections)
{
    auto *buttons = new ButtonsSection;
    auto *navigation = new NavigationSection;
    mountSections({buttons, navigation});

    // Every type in every size, with and without icon; the primaryDisabled ones look disabled
    // although they have a press callback.
    ASSERT_EQ(buttons->allLooks().size(), 36);
    auto *first = static_cast<CButton *>(buttons->allLooks().first());
    EXPECT_EQ(first->labelText(), "Button: primary small ");
    EXPECT_EQ(static_cast<CButton *>(buttons->allLooks().last())->labelText(), "Button: dangerous large ");
    // Three sizes with and without icon make six looks per type, and 36 / 6 gives six types in a
    // row. Indexes 6 to 11 are the second type, primaryDisabled; its neighbours 5 and 12 must not
    // look disabled.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(static_cast<CButton *>(buttons->allLooks()[i])->style().disabled, i >= 6 && i < 12) << i;

    // The segmented selectors each keep their own index.
    buttons->toggles()[0]->tapOption(3);
    buttons->toggles()[2]->tapOption(1);
    advance(400);
    // The untouched middle selector has to stay at 0. With one index for all three, the last tap
    // would have put them all at 1.
    EXPECT_EQ(buttons->selectedIndex(0), 3);
    EXPECT_EQ(buttons->selectedIndex(1), 0);
    EXPECT_EQ(buttons->selectedIndex(2), 1);
    EXPECT_EQ(buttons->toggles()[2]->selectedIndex(), 1);

    // The third bottom item takes the selection from the first; the sidebar entries keep theirs.
    QTest::mouseClick(navigation->barItems()[2], Qt::LeftButton);
    advance(300);
    // Whole lists are compared, so the check covers the old selection being cleared as well as the
    // new one being set.
    QList<bool> bar, side;
    for (auto *item : navigation->barItems())
        bar << item->isSelected();
    for (auto *item : navigation->navItems())
        side << item->isSelected();
    EXPECT_EQ(bar, (QList<bool>{false, false, true, false}));
    EXPECT_EQ(side, (QList<bool>{true, false, false}));
    QTest::mouseClick(navigation->navItems()[1], Qt::LeftButton);
    advance(300);
    EXPECT_FALSE(navigation->navItems()[0]->isSelected());
    EXPECT_TRUE(navigation->navItems()[1]->isSelected());
    EXPECT_TRUE(navigation->barItems()[2]->isSelected());

    shootSettled(QStringLiteral("components_buttons_navigation"));
}

TEST_F(ComponentsGalleryTest, EverySailboatSwitchOfTheTilesFlipsThemAll)
{
    auto *tiles = new TilesSection;
    mountSections({tiles});
    ASSERT_EQ(tiles->switches().size(), 4);
    // Taps two different switches, and both taps must flip the shared state from where it stands.
    // With the third tap after the loop the state runs off, on, off, on, which is why the switches
    // are expected to be on at the end.
    for (int i : {2, 0}) {
        const bool before = tiles->switchesOn();
        QTest::mouseClick(tiles->switches()[i], Qt::LeftButton);
        advance(300);
        EXPECT_NE(tiles->switchesOn(), before);
        for (CSwitch *toggle : tiles->switches())
            EXPECT_EQ(toggle->value(), tiles->switchesOn());
    }
    QTest::mouseClick(tiles->switches()[3], Qt::LeftButton);
    advance(300);
    // Built again for the dark scheme, the switches keep the state.
    shootSettled(QStringLiteral("components_tiles"));
    // shootSettled ended in light, so this changes the scheme once more. The switches are then
    // fetched again, as the earlier ones belonged to the previous build.
    host().theme().setScheme(darkColorScheme());
    advance(800);
    ASSERT_EQ(tiles->switches().size(), 4);
    for (CSwitch *toggle : tiles->switches())
        EXPECT_TRUE(toggle->value());
}

TEST_F(ComponentsGalleryTest, TextTypedIntoOneInputShowsInEveryInputSharingItsText)
{
    setTexts(english());
    auto *section = new TextInputSection;
    mountSections({section});
    ASSERT_EQ(section->inputs().size(), 9);
    QTest::keyClicks(section->inputs()[0]->editor(), QStringLiteral("Kitchen"));
    settle();
    // Eight of the nine inputs share one text. Index 5 is the focus field, which has to stay empty
    // while the others repeat what was typed into index 0.
    for (int i = 0; i < section->inputs().size(); ++i)
        EXPECT_EQ(section->inputs()[i]->text(), i == 5 ? QString() : QStringLiteral("Kitchen")) << i;
    // The focus field keeps its own text.
    QTest::keyClicks(section->inputs()[5]->editor(), QStringLiteral("own"));
    settle();
    EXPECT_EQ(section->sharedText()->text(), "Kitchen");
    EXPECT_EQ(section->inputs()[5]->text(), "own");
    QStringList labels;
    for (CLabel *label : section->findChildren<CLabel *>())
        labels << label->labelBlock().plainText();
    EXPECT_TRUE(labels.contains("Label (Optional)")) << labels.join(" | ").toStdString();
    shootSettled(QStringLiteral("components_text_input"));
}

TEST_F(ComponentsGalleryTest, TheFeedbackButtonsShowTheirFlashBars)
{
    QWidget *column = mountSections({new FeedbackSection, new DataSection});
    advance(700);
    shootSettled(QStringLiteral("components_feedback_data"));

    const QList<std::pair<QString, QString>> cases{{"Show Error Bar", "Something went wrong"},
                                                   {"Show Rich Success Bar", "Item Created"}};
    for (const auto &[button, shown] : cases) {
        // Stays null when no button has the label, and the assertion then names the missing one.
        // With several matches the last one would be tapped.
        CButton *tapped = nullptr;
        for (CButton *b : column->findChildren<CButton *>())
            if (b->labelText() == button)
                tapped = b;
        ASSERT_TRUE(tapped) << button.toStdString();
        QTest::mouseClick(tapped, Qt::LeftButton);
        advance(400);
        QStringList bars;
        // Title and content are joined, so the expected text may stand in either. Exactly one
        // match is demanded: none means that the bar did not come, two that it was shown twice.
        for (CFlashBar *bar : host().findChildren<CFlashBar *>())
            bars << bar->titleText() + "|" + bar->contentText();
        EXPECT_TRUE(bars.filter(shown).size() == 1) << bars.join(", ").toStdString();
        advance(6000); // gone again
    }
}

TEST_F(ComponentsGalleryTest, TheSectionsStandInOrderAndTheSunButtonStoresTheOtherScheme)
{
    testsupport::StoredSettings settings; // theme mode: system
    overrideProviders(settings.overrides());
    auto *page = mount(new ComponentsPage(false), 420, 800);
    QStringList titles;
    for (QWidget *section : page->sections()) {
        // ChartsSection holds its frame rather than being one, so its title comes from section().
        // A section without a frame adds an empty title, which keeps the list aligned and fails
        // the comparison at its own place.
        auto *frame = qobject_cast<ComponentsSection *>(section);
        if (auto *charts = qobject_cast<ChartsSection *>(section))
            frame = charts->section();
        titles << (frame ? static_cast<TextSpanView *>(frame->titleView())->plainText() : QString());
    }
    EXPECT_EQ(titles, (QStringList{"Import Components", "Quick Add Preview", "Text Input", "Buttons", "Glass Buttons", "Chips",
                                   "Guidance", "Switch & Count", "Utils", "Navigation", "Tiles", "Context Menu", "Extra", "Core", "Cards",
                                   "Info", "Feedback", "Data", "Icon & Animation", "Bottom Sheet", "Modal Sheet", "Dialogs", "Charts",
                                   "Text"}));
    EXPECT_TRUE(page->scrollArea()->verticalScrollBar()->maximum() > 0);

    // The stored mode goes from system to dark, then light, then dark again. Storing may finish
    // after the click returns, so events are processed until the value arrives.
    QTest::mouseClick(page->themeButton(), Qt::LeftButton);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return settings.current().themeMode == AppThemeMode::dark; }));
    // The root view shows the stored scheme; from dark the button stores light.
    host().theme().setScheme(darkColorScheme());
    // No root view is mounted here, so the test applies the stored scheme by hand. Without that
    // the button would still see light and store dark a second time.
    settle();
    QTest::mouseClick(page->themeButton(), Qt::LeftButton);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return settings.current().themeMode == AppThemeMode::light; }));
    host().theme().setScheme(lightColorScheme());
    settle();
    QTest::mouseClick(page->themeButton(), Qt::LeftButton);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return settings.current().themeMode == AppThemeMode::dark; }));
}

TEST_F(ComponentsGalleryTest, TheRouteShowsTheGalleryAndItsBackButtonReturns)
{
    LocalSettings seen;
    seen.hasSeenOnboarding = true;
    overrideProviders({shelltest::fixedSettings(seen)});
    // The subscription is held to the end of the test, which keeps a listener on the provider for
    // as long as its router is in use.
    const foundation::ProviderSubscription watch = container().listen(routerProvider, [](const AppRouterPtr &) {});
    const AppRouterPtr router = container().read(routerProvider);
    mount(router->navigator(), 420, 700);
    // Replacing the stack first puts a known route beneath the gallery. The push lays
    // ComponentsRoute on top of LoggingRoute, and the back button must leave just LoggingRoute.
    ASSERT_TRUE(router->replaceAll({LoggingRoute()}));
    ASSERT_TRUE(router->push(ComponentsRoute()));
    settle();
    auto *page = qobject_cast<ComponentsPage *>(router->currentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->findChild<ChartsSection *>());
    QTest::mouseClick(page->findChild<QWidget *>("back"), Qt::LeftButton);
    settle();
    EXPECT_EQ(router->stackNames(), QStringList{"LoggingRoute"});
}

} // namespace
