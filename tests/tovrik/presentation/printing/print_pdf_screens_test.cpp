// The PDF actions on screen: the blocking progress overlay, the save-or-share page in the print
// sheet, the error flash bar and the PDF preview page.
#include "pagepress/page_press.h"
#include "foundation/whole_file.h"
#include "tovrik/presentation/app_texts.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/printing/printing_use_case_providers.h"
#include "tovrik/application/use_cases/printing/track_printing.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/infrastructure/logging/logging_service_impl.h"
#include "tovrik/infrastructure/platform/pdf_file_saver_impl.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/printing/pdf/pdf_label_generator_impl.h"
#include "tovrik/presentation/printing/pdf_pages/qt_pdf_pages.h"
#include "tovrik/presentation/printing/pdf_pages_provider.h"
#include "tovrik/presentation/printing/pdf_preview_page.h"
#include "tovrik/presentation/printing/print_pdf_actions.h"
#include "tovrik/presentation/printing/print_pdf_widget_host.h"
#include "tovrik/presentation/printing/printing_providers.h"
#include "tovrik/presentation/printing/sheet/select_printing_exporting_style_sheet_page.h"
#include "tovrik/presentation/router/app_route.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/feedback/c_blocking_progress_overlay.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/shell/fixed_settings.h"

#include "printing_samples.h"
#include "test_pages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPdfDocument>
#include <QScrollBar>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace testsupport;
using namespace tovrik;
using namespace tovrik_ui;

namespace {

TextTable textsOf(AppLocale language)
{
    const TranslationsPtr texts = await(AppLocale(language).build());
    return TextTable::of(texts, texts->appLocale().languageCode());
}

// A document of 40 plain pages, rendered by the page press on the event loop like the labels.
class FortyPages final : public PdfLabelGenerator {
public:
    QFuture<QByteArray> generate(const PrintingFormatState &, const QList<ItemWithLabels> &, const pagepress::PageSetup &setup,
                                 PdfProgress onProgress) const override
    {
        QList<pagepress::BlankPagePtr> pages;
        for (int i = 0; i < 40; ++i)
            pages.append(std::make_shared<ColourPage>(QList<QColor>{QColor::fromHsv(i * 9, 200, 255)}));
        pagepress::PageSetup small = setup;
        small.quality = 1;
        return pagepress::PagePress().createMultiPagePDF(pages, small, std::move(onProgress));
    }
};

// What the print page's buttons stand on: the print sheet over a screen, the page's PDF actions
// over the real widget host, and a register of two items.
class PrintPdfScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
        loggingService = std::make_shared<LoggingServiceImpl>(logger);
    }

    void open(std::vector<foundation::ProviderOverride> more = {})
    {
        const QList<ItemWithLabels> items = numberedItems(2);
        std::vector<foundation::ProviderOverride> overrides{
            loggerProvider.overrideWithValue(logger),
            loggingServiceProvider.overrideWithValue(loggingService),
            watchItemsWithLabelsCallProvider.overrideWith(
                [items](foundation::Ref &, const std::optional<ItemsFilter> &) { return foundation::Stream<QList<ItemWithLabels>>::value(items); }),
            pdfFileSaverProvider.overrideWithValue(std::make_shared<const PdfFileSaverImpl>([this] { return documents.path(); })),
            fileSaverProvider.overrideWithValue(fileSaver),
            shareProvider.overrideWithValue(share),
            printingFormatStateProvider.overrideWith([] {
                return std::make_unique<FixedPrintSettings>(labelsState(LabelSize::small, 24, {{.count = 1, .dbItemId = "i1"}, {.count = 1, .dbItemId = "i2"}}));
            }),
            // The stamps have their own tests; here they only log that they could not run.
            trackPrintingProvider.overrideWith([](foundation::Ref &) -> TrackPrintingPtr { throw std::runtime_error("no register here"); }),
        };
        overrides.insert(overrides.end(), more.begin(), more.end());
        overrideProviders(overrides);
        host().setMargins(0);
        screen = mount(backdrop(), 420, 760);
        setTexts(textsOf(AppLocale::en));
        sheet = PagedModalSheet::show(screen, [this](QWidget *) {
            EasySliverSheetPage::Options options;
            options.id = QStringLiteral("print");
            return QList<PagedSheetPage>{EasySliverSheetPage(
                [this](ViewRef &) {
                    printPage = TextSpanView::plain(QStringLiteral("Print"), [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); });
                    return QList<QWidget *>{printPage.data()};
                },
                [](ViewRef &) { return new QWidget; }, options)};
        });
        advance(800);
        pageHost = std::make_shared<PrintPdfWidgetHost>(
            printPage, PrintPdfWidgetHost::Navigation{.closeSheet = {}, .pushPdfPreview = [this](const PdfPreviewRouteArgs &args, std::function<void()> left) {
                                                         previews << args;
                                                         leavePreview = std::move(left);
                                                     }});
        actions = std::make_unique<PrintPdfActions>(container(), pageHost);
    }
    void TearDown() override { actions.reset(); }

    static QWidget *backdrop()
    {
        auto *screen = new QWidget;
        auto *column = new QVBoxLayout(screen);
        column->addWidget(TextSpanView::plain(QStringLiteral("Položky"), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }));
        auto *button = new CButton(CButtonType::secondary, CButtonSize::large, QStringLiteral("Vytisknout štítky"), [] {});
        button->setObjectName(QStringLiteral("below"));
        column->addWidget(button);
        column->addStretch();
        return screen;
    }

    PrintPdfActions::RunningAction recordRunning()
    {
        return [this](std::optional<GeneratingAction> action) { running << (action ? enumName(*action) : QStringLiteral("none")); };
    }
    QStringList storedFiles() const { return QDir(documents.path()).entryList(QDir::Files); }
    QStringList flashBars()
    {
        QStringList shown;
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>())
            shown << bar->contentText();
        return shown;
    }
    CButton *chooseButton() const
    {
        auto *confirm = inSheet<SheetConfirmButton>("sheetConfirm");
        return confirm ? confirm->button() : nullptr;
    }
    template <typename W>
    W *inSheet(const QString &name) const
    {
        return sheet ? sheet->findChild<W *>(name) : nullptr;
    }

    foundation::LoggerPtr logger;
    LoggingServicePtr loggingService;
    QTemporaryDir documents;
    std::shared_ptr<platformfakes::FakeFileSaver> fileSaver = std::make_shared<platformfakes::FakeFileSaver>();
    std::shared_ptr<platformfakes::FakeShare> share = std::make_shared<platformfakes::FakeShare>();
    QWidget *screen = nullptr;
    QPointer<PagedModalSheet> sheet;
    QPointer<QWidget> printPage;
    std::shared_ptr<PrintPdfWidgetHost> pageHost;
    std::unique_ptr<PrintPdfActions> actions;
    QList<PdfPreviewRouteArgs> previews;
    std::function<void()> leavePreview;
    QStringList running;
};

TEST_F(PrintPdfScreensTest, SavingShowsTheSaveOrSharePageAndItsChoiceSavesTheFile)
{
    open();
    QFuture<void> saving = actions->saveToDevice(recordRunning());
    // The overlay covers the window at once, above the sheet.
    ASSERT_TRUE(pageHost->progressOverlay());
    EXPECT_EQ(pageHost->progressOverlay()->geometry(), host().rect());
    await(saving, 60000);
    EXPECT_FALSE(pageHost->isProgressOverlayShown());
    EXPECT_EQ(running, QStringList({"save", "none"}));
    ASSERT_EQ(storedFiles().size(), 1);
    ASSERT_EQ(sheet->pageIds().size(), 2);
    EXPECT_EQ(sheet->pageIds().last(), QString(SelectPrintingExportingStyleSheetPage::pageId));
    advance(PagedModalSheet::pageTransitionMs + 100);

    // Sharing is selected at first; tapping "Save to device" selects it instead.
    const auto choice = [this](const char *name) { return inSheet<CSelectableSurface>(QString::fromLatin1(name)); };
    const auto titleOf = [](CSelectableSurface *surface) { return surface->findChild<COptionTile *>()->title(); };
    CSelectableSurface *saveToDevice = choice("option0"), *shareChoice = choice("option1");
    ASSERT_TRUE(saveToDevice && shareChoice);
    EXPECT_TRUE(shareChoice->isSelected());
    EXPECT_EQ(titleOf(shareChoice), "Share");
    EXPECT_EQ(titleOf(saveToDevice), "Save to device");
    shoot("save-or-share-page");
    QTest::mouseClick(saveToDevice, Qt::LeftButton);
    advance(200);
    EXPECT_TRUE(choice("option0")->isSelected());
    EXPECT_FALSE(choice("option1")->isSelected());

    setTexts(textsOf(AppLocale::cs));
    EXPECT_EQ(titleOf(choice("option0")), "Uložit do zařízení");
    EXPECT_EQ(chooseButton()->labelText(), "Vybrat");
    shoot("save-or-share-page-czech");

    // "Choose" hands the stored document to the save-file facility; then the sheet closes and a
    // confirmation names the saved file.
    fileSaver->answer = QDir(documents.path()).filePath(QStringLiteral("my-labels.pdf"));
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    ASSERT_EQ(fileSaver->saved.size(), 1);
    EXPECT_EQ(fileSaver->saved[0].name, storedFiles()[0]);
    EXPECT_TRUE(fileSaver->saved[0].bytes.startsWith("%PDF"));
    EXPECT_EQ(fileSaver->saved[0].extension, "pdf");
    EXPECT_EQ(fileSaver->saved[0].mimeType, "application/pdf");
    EXPECT_EQ(fileSaver->saved[0].typeName, "Soubory PDF") << "the dialog's filter follows the language";
    EXPECT_TRUE(share->shared.isEmpty());
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(storedFiles().size(), 1);
    EXPECT_EQ(flashBars().filter("my-labels.pdf").size(), 1) << flashBars().join("|").toStdString();
}

// With the print page's widgets rebuilt while the user chose, saving still closes the whole
// sheet (it used to stay open on an earlier page) and confirms the saved file.
TEST_F(PrintPdfScreensTest, SavingClosesTheSheetAfterThePageWasRebuilt)
{
    open();
    await(actions->saveToDevice(recordRunning()), 60000);
    advance(PagedModalSheet::pageTransitionMs + 100);
    ASSERT_EQ(sheet->pageIds().last(), QString(SelectPrintingExportingStyleSheetPage::pageId));
    delete printPage.data();
    fileSaver->answer = QDir(documents.path()).filePath(QStringLiteral("shelf.pdf"));
    QTest::mouseClick(inSheet<CSelectableSurface>("option0"), Qt::LeftButton);
    advance(200);
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(flashBars().filter("shelf.pdf").size(), 1) << flashBars().join("|").toStdString();
}

TEST_F(PrintPdfScreensTest, TheSaveOrSharePageGoesBackToThePrintPageAndSharesTheStoredFile)
{
    open();
    await(actions->saveToDevice(recordRunning()), 60000);
    advance(PagedModalSheet::pageTransitionMs + 100);
    // Back returns to the print page; the stored file stays.
    QTest::mouseClick(inSheet<QWidget>("sheetBack"), Qt::LeftButton);
    advance(PagedModalSheet::pageTransitionMs + 100);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageIds(), QList<std::optional<QString>>({QStringLiteral("print")}));
    EXPECT_EQ(storedFiles().size(), 1);

    // Saved again and shared: the stored file goes to the share facility with the subject.
    await(actions->saveToDevice(recordRunning()), 60000);
    advance(PagedModalSheet::pageTransitionMs + 100);
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    ASSERT_EQ(share->shared.size(), 1);
    // (The two saves may fall into different seconds and store two files.)
    ASSERT_EQ(share->shared[0].paths.size(), 1);
    const QFileInfo shared(share->shared[0].paths[0]);
    EXPECT_EQ(shared.absolutePath(), QDir(documents.path()).absolutePath());
    EXPECT_TRUE(storedFiles().contains(shared.fileName()));
    EXPECT_EQ(share->shared[0].subject, "Tovrik labels");
    EXPECT_EQ(share->shared[0].typeName, "PDF files");
    EXPECT_TRUE(fileSaver->saved.isEmpty());
    EXPECT_TRUE(sheet.isNull());
}

// A save or share whose file cannot be written tells the cause in the tree's language, confirms
// nothing, and the save-or-share page stays for another choice.
TEST_F(PrintPdfScreensTest, AFailedSaveOrShareTellsItsCauseAndKeepsThePage)
{
    open();
    await(actions->saveToDevice(recordRunning()), 60000);
    advance(PagedModalSheet::pageTransitionMs + 100);
    fileSaver->failure = std::make_exception_ptr(
        foundation::FileWriteError("/media/stick/labels.pdf", foundation::FileWriteCause::diskFull, "No space left on device"));
    QTest::mouseClick(inSheet<CSelectableSurface>("option0"), Qt::LeftButton);
    advance(200);
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageIds().last(), QString(SelectPrintingExportingStyleSheetPage::pageId));
    EXPECT_EQ(fileSaver->saved.size(), 1);
    const QString shown = flashBars().join(u'|');
    EXPECT_TRUE(shown.contains("labels.pdf was not saved: the disk is full. Free up some space or choose another place.")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("PDF saved"));
    shoot("disk-full-save");

    // Sharing over a file in a folder without permission, told in Czech.
    advance(CFlashBarExtension::defaultDurationMs + 500);
    setTexts(textsOf(AppLocale::cs));
    share->failure = std::make_exception_ptr(
        foundation::FileWriteError("/srv/shared/labels.pdf", foundation::FileWriteCause::noPermission, "Permission denied"));
    QTest::mouseClick(inSheet<CSelectableSurface>("option1"), Qt::LeftButton);
    advance(200);
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(share->shared.size(), 1);
    EXPECT_TRUE(flashBars().join(u'|').contains("Soubor labels.pdf nebyl uložen: do tohoto umístění nemáte oprávnění zapisovat.")) << flashBars().join(u'|').toStdString();
    shoot("disk-full-share-czech");

    // A disk that fills while the save is written, in Czech.
    advance(CFlashBarExtension::defaultDurationMs + 500);
    fileSaver->failure = std::make_exception_ptr(
        foundation::FileWriteError("/media/stick/štítky.pdf", foundation::FileWriteCause::diskFull, "No space left on device"));
    QTest::mouseClick(inSheet<CSelectableSurface>("option0"), Qt::LeftButton);
    advance(200);
    QTest::mouseClick(chooseButton(), Qt::LeftButton);
    advance(800);
    EXPECT_TRUE(flashBars().join(u'|').contains("Soubor štítky.pdf nebyl uložen: disk je plný.")) << flashBars().join(u'|').toStdString();
    shoot("disk-full-save-czech");
}

TEST_F(PrintPdfScreensTest, TheSheetStepsAsideWhileThePreviewShowsAndComesBackAsItWas)
{
    open();
    ASSERT_TRUE(sheet->isVisible());
    await(actions->showPreview(recordRunning()), 60000);
    ASSERT_EQ(previews.size(), 1);
    // Nothing of the sheet or its scrim stays over the preview page.
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_TRUE(leavePreview);
    leavePreview();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(printPage->isVisible());
    EXPECT_EQ(sheet->pageIds().size(), 1);
}

TEST_F(PrintPdfScreensTest, AFailureShowsItsFlashBarAndLeavesThePrintPage)
{
    open({generateAndSavePrintPdfProvider.overrideWithValue(std::make_shared<const GenerateAndSavePrintPdf>(
        std::make_shared<const FailingLabels>(), nullptr, std::make_shared<const PdfFileSaverImpl>(), loggingService))});
    await(actions->saveToDevice(recordRunning()));
    advance(300);
    EXPECT_EQ(flashBars(), QStringList({"Failed to save PDF"}));
    EXPECT_FALSE(pageHost->isProgressOverlayShown());
    EXPECT_EQ(sheet->pageIds().size(), 1);

    advance(CFlashBarExtension::defaultDurationMs + 500);
    await(actions->showPreview(recordRunning()));
    advance(300);
    EXPECT_EQ(flashBars(), QStringList({"Failed to create PDF preview"}));
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(running, QStringList({"save", "none", "preview", "none"}));
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(PrintPdfScreensTest, AFortyPageDocumentShowsItsProgressWhileTheEventLoopRuns)
{
    open({generateAndSavePrintPdfProvider.overrideWithValue(std::make_shared<const GenerateAndSavePrintPdf>(
        std::make_shared<const FortyPages>(), nullptr, std::make_shared<const PdfFileSaverImpl>([this] { return documents.path(); }),
        loggingService))});
    // A point of the sheet's barrier: a tap there would close the sheet.
    const QPoint barrier(200, 20);
    ASSERT_FALSE(sheet->panel()->geometry().contains(barrier));
    QApplication::setActiveWindow(&host());

    // Sampled by a timer of the event loop while the pages render.
    QStringList seen;
    bool tapped = false, overlayHadFocus = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        CBlockingProgressOverlay *overlay = pageHost->progressOverlay();
        if (!overlay)
            return;
        if (seen.isEmpty() || seen.last() != overlay->progressText())
            seen << overlay->progressText();
        if (!tapped && overlay->done() == 10) {
            // Presses and keys meant for the window below are taken by the overlay.
            tapped = true;
            overlayHadFocus = QApplication::focusWidget() == overlay;
            QTest::mouseClick(host().windowHandle(), Qt::LeftButton, {}, barrier);
            QTest::keyClick(host().windowHandle(), Qt::Key_Escape);
        }
    });
    sampler.start(0);
    await(actions->showPreview(recordRunning()), 120000);
    sampler.stop();

    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(QPdfDocument().load(previews[0].pdfFile), QPdfDocument::Error::None);
    // Page after page, not only the end.
    EXPECT_GT(seen.size(), 20) << seen.join(", ").toStdString();
    EXPECT_EQ(seen.last(), "40 / 40");
    EXPECT_TRUE(tapped);
    EXPECT_TRUE(overlayHadFocus);
    EXPECT_FALSE(pageHost->isProgressOverlayShown());
    advance(800);
    EXPECT_TRUE(sheet);
    // Back from the preview, with the overlay gone, the same tap reaches the barrier.
    ASSERT_TRUE(leavePreview);
    leavePreview();
    QTest::mouseClick(host().windowHandle(), Qt::LeftButton, {}, barrier);
    advance(800);
    EXPECT_TRUE(sheet.isNull());
}

class ProgressOverlayTest : public ScreenTest {};

TEST_F(ProgressOverlayTest, CoversTheWindowUntilItsOwnerClosesIt)
{
    host().setMargins(0);
    auto *screen = mount(new QWidget, 420, 760);
    QApplication::setActiveWindow(&host());
    auto *input = new QLineEdit(screen);
    input->setGeometry(16, 16, 200, 40);
    input->show();
    input->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), input);
    CBlockingProgressOverlay *overlay = CBlockingProgressOverlay::show(screen);
    advance(CBlockingProgressOverlay::fadeMs);
    EXPECT_EQ(overlay->geometry(), host().rect());
    EXPECT_TRUE(overlay->spinner()->isVisible());
    EXPECT_EQ(overlay->progressText(), "");

    // Keys go nowhere; Escape and Tab neither close it nor move the focus out.
    EXPECT_EQ(QApplication::focusWidget(), overlay);
    QTest::keyClick(host().windowHandle(), 'a');
    QTest::keyClick(host().windowHandle(), Qt::Key_Tab);
    QTest::keyClick(host().windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), overlay);
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(overlay->isVisible());

    overlay->setProgress(12, 40);
    EXPECT_FALSE(overlay->spinner()->isVisible());
    EXPECT_EQ(overlay->progressText(), "12 / 40");
    EXPECT_DOUBLE_EQ(overlay->fraction(), 0.3);
    shoot("progress-overlay");
    // Out-of-range reports are held to the bounds.
    overlay->setProgress(45, 40);
    EXPECT_EQ(overlay->progressText(), "40 / 40");

    // It follows the window's size and hands the focus back when closed.
    host().resize(800, 600);
    settle();
    EXPECT_EQ(overlay->geometry(), host().rect());
    QPointer<CBlockingProgressOverlay> guard(overlay);
    overlay->close();
    settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(host().focusWidget(), input);
}

class PdfPreviewPageTest : public ScreenTest {
protected:
    // Whether the viewer shows dark ink (a label's QR code) between `from` and `to` of its height.
    static bool showsInk(PdfPreviewPage *page, qreal from = 0, qreal to = 1)
    {
        const QImage shown = page->view()->viewport()->grab().toImage();
        for (int y = int(shown.height() * from); y < int(shown.height() * to); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                if (qGray(shown.pixel(x, y)) < 40)
                    return true;
        return false;
    }
    // Waits until the viewer shows what `done` looks for, the same for a while. It renders its
    // pages on a thread of its own, in either order, and at first at the size they had before the
    // page was fitted.
    template <typename Done>
    static bool showsItsPages(PdfPreviewPage *page, Done done)
    {
        QImage last;
        QElapsedTimer unchanged;
        return processEventsUntil([&] {
            const QImage shown = page->view()->viewport()->grab().toImage();
            if (shown != last) {
                last = shown;
                unchanged.start();
                return false;
            }
            return unchanged.elapsed() >= 200 && done();
        });
    }
    // The viewer the program loads from "pdf_pages.so", made here directly.
    static foundation::ProviderOverride qtPdfPages()
    {
        return pdfPagesFactoryProvider.overrideWithValue(
            PdfPagesFactory([](int pageSpacing) { return std::make_unique<QtPdfPages>(pageSpacing); }));
    }

    // A labels document as the print page stores it (at a lower resolution).
    QString labelsPdf(int items = 30)
    {
        pagepress::PageSetup setup = PrintPdfActions::createPageSetup(nullptr);
        setup.quality = 2;
        const QByteArray bytes = await(PdfLabelGeneratorImpl().generate(labelsState(LabelSize::small, 24), numberedItems(items), setup, {}), 60000);
        QFile file(dir.filePath("tovrik_7-14-2025_14-05-09.pdf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The application's router shown in the window, its stack the log page alone.
    AppRouterPtr routerOverTheLog()
    {
        LocalSettings seen;
        seen.hasSeenOnboarding = true;
        overrideProviders({shelltest::fixedSettings(seen), qtPdfPages()});
        setTexts(textsOf(AppLocale::en));
        // Watched for the test's length, as the root view watches it.
        routerWatch = container().listen(routerProvider, [](const AppRouterPtr &) {});
        const AppRouterPtr router = container().read(routerProvider);
        host().setMargins(0);
        mount(router->navigator(), 420, 760);
        return router->replaceAll({LoggingRoute()}) ? router : nullptr;
    }
    QTemporaryDir dir;
    foundation::ProviderSubscription routerWatch;
};

TEST_F(PdfPreviewPageTest, ShowsTheFileFromItsFirstPageZoomsAndCancels)
{
    int cancels = 0;
    overrideProviders({qtPdfPages()});
    host().setMargins(0);
    setTexts(textsOf(AppLocale::en));
    auto *page = mount(new PdfPreviewPage({.key = std::nullopt, .pdfFile = labelsPdf()}, [&] { ++cancels; }), 420, 760);
    ASSERT_FALSE(page->failedToOpen());
    // The first page's QR codes, and those of the second page's top below it.
    EXPECT_TRUE(showsItsPages(page, [page] { return showsInk(page, 0, 0.5) && showsInk(page, 0.8, 1); }));
    advance(300);
    EXPECT_EQ(page->pages()->pageCount(), 2);
    EXPECT_EQ(page->pages()->currentPage(), 0);
    EXPECT_TRUE(page->pages()->showsAllPages());
    // The button: 60 % of the window's width, at the bottom centre.
    const QRect button = page->cancelButton()->geometry();
    EXPECT_EQ(button.width(), 252);
    EXPECT_EQ(button.left(), (420 - 252) / 2);
    EXPECT_EQ(button.bottom() + 1, 760 - PdfPreviewPage::buttonBottomGap);
    EXPECT_EQ(page->cancelButton()->labelText(), "Cancel Preview");
    shoot("pdf-preview-page");

    // Ctrl + wheel zooms from the fitted width, never past the bounds.
    const qreal fitted = page->zoom();
    EXPECT_GT(fitted, 0.3);
    QWheelEvent in(QPointF(100, 300), page->view()->viewport()->mapToGlobal(QPointF(100, 300)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->view()->viewport(), &in);
    EXPECT_NEAR(page->zoom(), fitted * 1.1, 1e-6);
    for (int i = 0; i < 40; ++i)
        page->zoomBy(2);
    EXPECT_EQ(page->zoom(), PdfPreviewPage::maxZoom);

    setTexts(textsOf(AppLocale::cs));
    EXPECT_EQ(page->cancelButton()->labelText(), "Zrušit náhled");
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
}

// A sheet of one label opens with the whole page in view, above the floating button, in a wide
// window and in a narrow one; resizing the window fits it again.
TEST_F(PdfPreviewPageTest, OpensWithTheWholePageInView)
{
    overrideProviders({qtPdfPages()});
    host().setMargins(0);
    setTexts(textsOf(AppLocale::en));
    auto *page = mount(new PdfPreviewPage({.key = std::nullopt, .pdfFile = labelsPdf(1)}, [] {}), 1280, 800);
    ASSERT_FALSE(page->failedToOpen());
    const QColor paper(Qt::white);
    // The rows and columns of the viewport where the page's white paper shows.
    const auto paperBounds = [&] {
        const QImage shown = page->view()->viewport()->grab().toImage();
        QRect bounds;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); x += 2)
                if (shown.pixelColor(x, y) == paper)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const struct {
        QSize window;
        AppLocale::Value locale;
        const char *shot;
    } cases[] = {{QSize(1280, 800), AppLocale::en, "pdf-preview-one-label-wide"},
                 {QSize(420, 760), AppLocale::en, "pdf-preview-one-label-narrow"},
                 {QSize(420, 760), AppLocale::cs, "pdf-preview-one-label-narrow-czech"}};
    for (const auto &c : cases) {
        const QSize window = c.window;
        SCOPED_TRACE(c.shot);
        setTexts(textsOf(c.locale));
        host().resize(window);
        settle();
        EXPECT_TRUE(showsItsPages(page, [page] { return showsInk(page); }));
        advance(300);
        const QRect viewport = page->view()->viewport()->rect();
        const QRect button = page->cancelButton()->geometry().translated(-page->view()->mapTo(page, QPoint(0, 0)));
        const QRect paperShown = paperBounds();
        ASSERT_FALSE(paperShown.isEmpty());
        // The whole A4 page: its proportions, inside the viewport and above the button.
        EXPECT_NEAR(qreal(paperShown.height()) / paperShown.width(), 297.0 / 210.0, 0.03);
        EXPECT_GT(paperShown.top(), 0);
        EXPECT_LT(paperShown.bottom(), button.top());
        EXPECT_TRUE(viewport.contains(paperShown));
        EXPECT_EQ(page->view()->verticalScrollBar()->value(), 0);
        shoot(QLatin1String(c.shot));
    }
    // A zoom is the user's: resizing no longer refits.
    page->zoomBy(1.5);
    const qreal zoomed = page->zoom();
    host().resize(1000, 700);
    settle();
    EXPECT_EQ(page->zoom(), zoomed);
}

// The route as the print page pushes it: the page shows the file of its arguments over the screen
// that pushed it, and its cancel button pops back to that screen.
TEST_F(PdfPreviewPageTest, TheRouteShowsThePageOfItsFileAndCancellingReturns)
{
    const AppRouterPtr router = routerOverTheLog();
    ASSERT_TRUE(router);
    const QString pdf = labelsPdf();

    ASSERT_TRUE(router->push(PdfPreviewRoute(pdf)));
    settle();
    EXPECT_EQ(router->stackNames(), (QStringList{"LoggingRoute", "PdfPreviewRoute"}));
    auto *page = qobject_cast<PdfPreviewPage *>(router->currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->args().pdfFile, pdf);
    EXPECT_FALSE(page->failedToOpen());
    EXPECT_EQ(page->pages()->pageCount(), 2);
    EXPECT_TRUE(page->isVisible());

    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(router->stackNames(), QStringList{"LoggingRoute"});
    EXPECT_EQ(router->currentPage()->objectName(), "LoggingRoute");
}

TEST_F(PdfPreviewPageTest, APushUntilLeftHearsOnceThatThePreviewWasLeft)
{
    const AppRouterPtr router = routerOverTheLog();
    ASSERT_TRUE(router);

    int left = 0;
    pushUntilLeft(router, PdfPreviewRoute(labelsPdf()), [&left] { ++left; });
    settle();
    ASSERT_EQ(router->stackNames(), (QStringList{"LoggingRoute", "PdfPreviewRoute"}));
    EXPECT_EQ(left, 0);
    QTest::mouseClick(qobject_cast<PdfPreviewPage *>(router->currentPage())->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(left, 1);
    ASSERT_TRUE(router->push(PdfPreviewRoute(labelsPdf())));
    router->pop();
    EXPECT_EQ(left, 1);
    // No router: left at once.
    pushUntilLeft(nullptr, PdfPreviewRoute(labelsPdf()), [&left] { ++left; });
    EXPECT_EQ(left, 2);
}

// The program's viewer comes from the library in its data folder, loaded on first use; without
// the library there is no viewer (and the page says it cannot show the file).
TEST_F(PdfPreviewPageTest, TheViewerComesFromTheLibraryInTheDataFolder)
{
    const std::unique_ptr<PdfPages> pages = pdfPagesFromLibrary(QStringLiteral(ORDOVA_HOST_DATA))(16);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->open(labelsPdf()));
    EXPECT_EQ(pages->pageCount(), 2);
    EXPECT_FALSE(pages->open(dir.filePath("gone.pdf")));
    EXPECT_EQ(pdfPagesFromLibrary(dir.path())(16), nullptr);

    overrideProviders({pdfPagesFactoryProvider.overrideWithValue(pdfPagesFromLibrary(dir.path()))});
    auto *page = mount(new PdfPreviewPage({.key = std::nullopt, .pdfFile = labelsPdf()}, [] {}), 420, 760);
    EXPECT_TRUE(page->failedToOpen());
}

TEST_F(PdfPreviewPageTest, AFileThatCannotBeOpenedSaysSo)
{
    setTexts(textsOf(AppLocale::en));
    auto *page = mount(new PdfPreviewPage({.key = std::nullopt, .pdfFile = dir.filePath("gone.pdf")}, [] {}), 420, 760);
    EXPECT_TRUE(page->failedToOpen());
    auto *failure = page->findChild<TextSpanView *>("failure");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(page->view(), nullptr);
    page->zoomBy(2); // nothing to zoom
    EXPECT_TRUE(page->cancelButton()->isVisible());
}

} // namespace
