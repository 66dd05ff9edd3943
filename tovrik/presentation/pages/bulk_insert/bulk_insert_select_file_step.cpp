/*
 * Takes a CSV file by tap or drop, reads it on a worker thread and has the shared import state
 * parse and validate it. pickFile() and handleDroppedFiles() meet in importFile(), which checks
 * name and size and passes the bytes to importBytes(). The outcome lands in importStateProvider;
 * refreshDropZone() draws the drop area from that state together with m_processing and m_dragging.
 * m_processing blocks a second import until the running one ends with processingFinished(). An
 * example of the chosen import type, as a table or CSV text, sits below the area and can be saved.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_select_file_step.h"

#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/import/import_examples.h"
#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/domain/errors/import_errors.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/infrastructure/import/import_file_decoder.h"
#include "tovrik/infrastructure/platform/file_picker.h"
#include "tovrik/infrastructure/platform/file_saver.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/extensions/file_types.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_column_guide.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/utils/file_drop_target.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/data/c_code_preview.h"
#include "tovrik_ui/components/data/c_drop_zone.h"
#include "tovrik_ui/components/data/c_table.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/info/c_info_banner.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/modal_sheet/segment_scroll_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/constants/c_icons.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// Takes a pointer to the getter instead of a finished string, so the text is read from whichever
// translations the reader is given when it runs.
UiText bulkText(QString (TranslationsBulkInsertEn::*read)() const)
{
    return localised([read](const Translations &t) { return (t.bulkInsert().*read)(); });
}

// The lambda holds its own shared pointer, so the error outlives the state it came from. `error`
// must not be null.
UiText errorTitle(const RepositoryErrorPtr &error)
{
    return localised([error](const Translations &t) { return error->errorMessage(t).title(); });
}

// The example of `type` in the language the tree shows (English where it shows none).
QList<QStringList> exampleShown(const QWidget *widget, ImportType type)
{
    // A null widget skips the lookup and gets the English example, which exampleTable() relies on.
    if (const Translations *texts = widget ? AppTheme::find(widget)->texts().as<Translations>() : nullptr)
        return ImportExamples::of(type, *texts);
    return ImportExamples::of(type, *AppLocale(AppLocale::en).buildSync());
}

// The example of `type` as the table shows it: every cell read from the texts of the language
// shown, the first row the header.
QWidget *exampleTable(ImportType type)
{
    // Each cell keeps only its position and looks the text up when read. value() yields an empty
    // string where a language's example has fewer rows or columns than the English one that set
    // the shape.
    const auto cell = [type](int row, int column) {
        return localised([type, row, column](const Translations &t) { return ImportExamples::of(type, t).value(row).value(column); });
    };
    // The English example serves only for its row and column counts. It must have at least the
    // header row, since first() below is invalid on an empty list.
    const QList<QStringList> shape = exampleShown(nullptr, type);
    CTableOptions options;
    for (int c = 0; c < shape.first().size(); ++c)
        options.headers.append(cell(0, c));
    // Starts at 1 because row 0 became the headers: an example of 3 rows gives one header row and
    // 2 body rows.
    for (int r = 1; r < shape.size(); ++r) {
        QList<UiText> cells;
        for (int c = 0; c < shape[r].size(); ++c)
            cells.append(cell(r, c));
        options.rows.append(cells);
    }
    options.overflow = CTableOverflow::scroll;
    options.columnSpacing = CTableColumnSpacing::normal;
    options.columnWidth = type == ImportType::labels ? 100 : 80;
    auto *table = new CTable(options);
    table->setObjectName(QStringLiteral("exampleTable"));
    return table;
}

// Reads a chosen file whole on a worker thread; fails when it cannot be read.
// The file's bytes; none when it holds more than an import reads. At most one byte past the
// limit is read, whatever size the file reported (a pipe or a device reports none).
QFuture<std::optional<QByteArray>> readFile(const QString &path)
{
    // The path is captured by value because the lambda runs on another thread after this function
    // has returned. An exception thrown here travels in the future and reaches the onFailed
    // handler in importFile().
    return QtConcurrent::run([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("could not open " + path.toStdString() + ": " + file.errorString().toStdString());
        QByteArray bytes;
        // A read may return less than was asked for, so the loop goes on until the end of the file
        // or one byte over the limit. If the limit were 10, a 10-byte file would be followed by a
        // request for 1 more byte, which comes back empty and ends the loop; an 11th byte would
        // end it as too large.
        while (bytes.size() <= ImportFileDecoder::kMaxFileBytes) {
            const QByteArray piece = file.read(ImportFileDecoder::kMaxFileBytes + 1 - bytes.size());
            // read() returns an empty array both at the end and on an error, so the error is
            // tested first; otherwise a file cut short by a failure would be imported as if it
            // were whole.
            if (file.error() != QFileDevice::NoError)
                throw std::runtime_error("could not read " + path.toStdString() + ": " + file.errorString().toStdString());
            if (piece.isEmpty())
                break;
            bytes.append(piece);
        }
        if (bytes.size() > ImportFileDecoder::kMaxFileBytes)
            return std::nullopt;
        return bytes;
    });
}

} // namespace

// Builds the widgets but leaves the scrolled column without a parent until the first showEvent().
// The drop zone comes first, because the drop target is attached to it and refreshDropZone()
// writes to it.
BulkInsertSelectFileStep::BulkInsertSelectFileStep(foundation::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), m_container(container)
{
    m_dropZone = new CDropZone({});
    m_dropZone->setObjectName(QStringLiteral("dropZone"));
    m_dropTarget = new FileDropTarget(
        m_dropZone,
        [this](bool dragging) {
            // The drag state is no part of the import state, so the listener at the end of the
            // constructor does not notice it and the area has to be redrawn here.
            m_dragging = dragging;
            refreshDropZone();
        },
        [this](const QStringList &paths) {
            // Only the first file of a drop is taken.
            if (!paths.isEmpty())
                handleDroppedFiles({paths.first()});
        });
    // Index 0 is the table and 1 the CSV text; the initial 0 agrees with m_showCsv starting as
    // false.
    m_formatToggle = new CMultiToggleButton({bulkText(&TranslationsBulkInsertEn::table), bulkText(&TranslationsBulkInsertEn::csv)}, 0,
                                            [this](int index) { setShowCsv(index == 1); });
    m_formatToggle->setObjectName(QStringLiteral("formatToggle"));

    // The example, the banner and the guide follow the import type (and the format toggle).
    m_example = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        // Only the import type is watched, so other changes of the import state, such as a new row
        // count, do not ask for a new example. m_showCsv is a plain member that no watch covers,
        // which is why setShowCsv() calls rebuild() itself.
        const ImportType type = ref.watch(importStateProvider.select([](const ImportState &s) { return s.importType; }));
        QWidget *example = nullptr;
        if (m_showCsv) {
            // This is a finished string in one language, unlike the table's cells, which look
            // their texts up again; changeEvent() therefore rebuilds it on a language switch.
            const QString csv = ImportExamples::csvText(exampleShown(this, type));
            example = new CCodePreview(csv, bulkText(&TranslationsBulkInsertEn::csvFormat), screen_icons::fileCsv);
            example->setObjectName(QStringLiteral("exampleCsv"));
        } else {
            example = exampleTable(type);
        }
        return Column{example, gap(Spacing::medium),
                      new CInfoBanner({.icon = screen_icons::info,
                                       .title = bulkText(&TranslationsBulkInsertEn::columnNamesInfo),
                                       .accentColor = CAccentColor::gray,
                                       .variant = CInfoBannerVariant::standard}),
                      gap(Spacing::xLarge), bulkInsertColumnGuide(type)}
            .widget();
    });

    auto *download = new CButton(CButtonType::secondary, CButtonSize::medium, bulkText(&TranslationsBulkInsertEn::downloadExampleCsv),
                                 [this] { downloadExampleCsv(); });
    download->setObjectName(QStringLiteral("downloadExample"));
    download->setIcon(screen_icons::downloadSimple);
    download->setFullWidth(true);

    m_scrolled = Column{m_dropZone,
                        gap(Spacing::xLarge),
                        Row{grow(new CLabel(bulkText(&TranslationsBulkInsertEn::expectedFormat), {.leadingIcon = screen_icons::fileText})),
                            m_formatToggle}
                            .spacing(Spacing::medium),
                        gap(Spacing::medium),
                        m_example,
                        gap(Spacing::xLarge),
                        download,
                        gap(Spacing::large)}
                     .widget();

    // Fills the zone, created with empty options, before the binding below runs for the first
    // time.
    refreshDropZone();
    ConsumerView::bind(this, [this](ViewRef &ref) {
        refreshDropZone();
        ref.listen(importStateProvider, [this](const ImportState &) { refreshDropZone(); });
    });
}

BulkInsertSelectFileStep::~BulkInsertSelectFileStep() = default;

// The example is measured (and so built) only once the step sits in the wizard's provider scope.
void BulkInsertSelectFileStep::showEvent(QShowEvent *event)
{
    // The missing parent marks the first show. Later shows find the column already inside the
    // scroll view and do not wrap it again.
    if (m_scrolled && !m_scrolled->parentWidget())
        Column{new SegmentScrollView(m_scrolled, this)}.attachTo(this);
    QWidget::showEvent(event);
}

void BulkInsertSelectFileStep::changeEvent(QEvent *event)
{
    // The CSV text is the example in the language shown.
    if (event->type() == QEvent::LanguageChange && m_showCsv)
        m_example->rebuild();
    QWidget::changeEvent(event);
}

// The toggle is set before the early return, so it agrees with the requested format even when
// nothing else changes. The example is rebuilt only on a real change.
void BulkInsertSelectFileStep::setShowCsv(bool showCsv)
{
    m_formatToggle->setSelectedIndex(showCsv ? 1 : 0);
    if (showCsv == m_showCsv)
        return;
    m_showCsv = showCsv;
    m_example->rebuild();
}

// Stops drops at the target while a file is in work; taps are stopped by refreshDropZone(), which
// gives the processing state no onTap, and by the check in pickFile().
void BulkInsertSelectFileStep::setProcessing(bool processing)
{
    m_processing = processing;
    m_dropTarget->setEnabled(!processing);
    refreshDropZone();
}

// The drop area shows, first match wins: processing, the reading's error, the file read, or the
// invitation to drop one.
void BulkInsertSelectFileStep::refreshDropZone()
{
    const ImportState state = m_container.read(importStateProvider);
    const auto tap = [this] { pickFile(); };
    const CAccentColor dragAccent = CAccentColor::primary;
    CDropZone::Options options;
    // Comes before the state is looked at, so that the error or file name of an earlier import
    // does not show while a new file is being read.
    if (m_processing) {
        options = {.title = bulkText(&TranslationsBulkInsertEn::processingFile),
                   .subtitle = bulkText(&TranslationsBulkInsertEn::pleaseWait),
                   .hint = UiText(QString()),
                   .accentColor = CAccentColor::primary,
                   .isLoading = true};
    } else if (state.formatError) {
        // Tested before the file name, so an error wins even if the state also names a file. A
        // drag over the area replaces the red by the primary colour, as it replaces the green
        // below.
        options = {.icon = CIcons::warning,
                   .title = bulkText(&TranslationsBulkInsertEn::errorParsingFile),
                   .subtitle = errorTitle(state.formatError),
                   .hint = bulkText(&TranslationsBulkInsertEn::tapToSelectDifferent),
                   .accentColor = m_dragging ? dragAccent : CAccentColor::red,
                   .onTap = tap};
    } else if (state.fileName) {
        // A file whose rows have not been counted is shown with 0 rows.
        const int rows = state.rowCount.value_or(0);
        options = {.icon = screen_icons::fileCsv,
                   .title = *state.fileName,
                   .subtitle = localised([rows](const Translations &t) { return t.bulkInsert().rowsFound(rows); }),
                   .hint = bulkText(&TranslationsBulkInsertEn::tapToSelectDifferent),
                   .accentColor = m_dragging ? dragAccent : CAccentColor::green,
                   .onTap = tap};
    } else {
        options = {.icon = screen_icons::uploadSimple,
                   .title = bulkText(&TranslationsBulkInsertEn::dropCsvHere),
                   .subtitle = bulkText(&TranslationsBulkInsertEn::orTapToBrowse),
                   .hint = bulkText(&TranslationsBulkInsertEn::supportedCsv),
                   .accentColor = CAccentColor::primary,
                   .onTap = tap};
    }
    // A copy is kept for dropZoneOptions() before the options are moved into the widget.
    m_zoneOptions = options;
    m_dropZone->setOptions(std::move(options));
}

// Judges the name alone, whatever its case: "ITEMS.CSV" passes, "items.csv.txt" is refused with an
// error bar. The contents are left to the parser.
bool BulkInsertSelectFileStep::acceptsName(const QString &fileName)
{
    if (fileName.toLower().endsWith(QLatin1String(".csv")))
        return true;
    CFlashBarExtension::showCErrorBar(this, bulkText(&TranslationsBulkInsertEn::supportedCsv), CIcons::warning);
    return false;
}

void BulkInsertSelectFileStep::showImportFailed(const RepositoryErrorPtr &error)
{
    CFlashBarExtension::showCErrorBar(
        this, localised([error](const Translations &t) { return t.bulkInsert().importFailed(error->errorMessage(t).title()); }),
        CIcons::warning);
}

// Opening the dialog does not set m_processing, so a drop can start an import while the dialog is
// open; importFile() checks the flag again for that reason.
void BulkInsertSelectFileStep::pickFile()
{
    if (m_processing)
        return;
    FilePickerPtr picker = m_container.read(filePickerProvider);
    // Only the path: the bytes are read after the name and the size are checked, off this thread.
    const FileType csv = fileTypeOf(QStringLiteral("csv"), *m_container.read(translationsProvider));
    // An empty result means no file was chosen, and the step stays as it was.
    foundation::onSettled(picker->pickFile(csv, false), this, [this](const std::optional<PickedFile> &picked) {
        if (picked)
            importFile(picked->path, picked->name, picked->size);
    });
}

void BulkInsertSelectFileStep::handleDroppedFiles(const QStringList &paths)
{
    if (paths.isEmpty() || m_processing)
        return;
    const QString path = paths.first();
    // QFileInfo reports size 0 for a path that does not exist, so this size is only a first check;
    // readFile() counts the bytes itself.
    importFile(path, QFileInfo(path).fileName(), QFileInfo(path).size());
}

// A refused name returns before processing starts, so processingFinished() is not emitted for it.
// Once processing is set, a file that is too large, unreadable, unparsable or validated ends by
// clearing it and emitting the signal.
void BulkInsertSelectFileStep::importFile(const QString &path, const QString &name, qint64 size)
{
    if (m_processing || !acceptsName(name))
        return;
    setProcessing(true);
    // A file above what an import reads is refused before its bytes are read.
    if (ImportFileDecoder::sizeError(size)) {
        refuseTooLarge();
        return;
    }
    // The name is captured by value because the bytes arrive after this call has returned. An
    // empty optional means that readFile() met more bytes than allowed, which catches a file
    // larger than its reported size.
    const QFuture<void> imported = foundation::onSettled(readFile(path), this, [this, name](const std::optional<QByteArray> &bytes) {
        if (bytes)
            importBytes(*bytes, name);
        else
            refuseTooLarge();
    });
    // Handles the exceptions readFile() throws when it cannot open or read the file. A parse
    // failure does not come this way: it arrives as an error value in importBytes().
    foundation::onFailed(imported, this, [this] {
            CFlashBarExtension::showCErrorBar(this, bulkText(&TranslationsBulkInsertEn::couldNotReadFile), CIcons::warning);
            setProcessing(false);
            emit processingFinished();
        });
}

// The error goes into the import state before processing is cleared, so the redraw in
// setProcessing(false) shows it at once. The bar reports it as well.
void BulkInsertSelectFileStep::refuseTooLarge()
{
    const RepositoryErrorPtr tooLarge = std::make_shared<ImportFileTooLargeError>();
    m_container.notifier(importStateProvider).setFormatError(tooLarge);
    showImportFailed(tooLarge);
    setProcessing(false);
    emit processingFinished();
}

// Runs two steps in sequence: the rows are parsed, and only when that gives no error are their
// references validated. Processing stays set across both, so the drop area does not show the file
// as read between them.
void BulkInsertSelectFileStep::importBytes(const QByteArray &bytes, const QString &fileName)
{
    ImportStateNotifier &notifier = m_container.notifier(importStateProvider);
    const QPointer<BulkInsertSelectFileStep> alive(this);
    foundation::onSettled(notifier.parseFile(bytes, fileName), this, [this, alive](const RepositoryErrorPtr &failure) {
        if (failure) {
            showImportFailed(failure);
            setProcessing(false);
            emit processingFinished();
            return;
        }
        // A failed validation is kept as the format error, which the drop area shows.
        foundation::onSettled(m_container.notifier(importStateProvider).validateReferences(), this, [this](const RepositoryErrorPtr &) {
            // Runs whether or not validation returned an error; clearing the flag redraws the area
            // from the state that validation left.
            setProcessing(false);
            emit processingFinished();
        });
    });
}

// Uses the same example and the same csvText() as the preview, so the saved file matches the CSV
// text on screen, encoded as UTF-8.
void BulkInsertSelectFileStep::downloadExampleCsv()
{
    const ImportType type = m_container.read(importStateProvider).importType;
    const QByteArray bytes = ImportExamples::csvText(exampleShown(this, type)).toUtf8();
    FileSaverPtr saver = m_container.read(fileSaverProvider);
    // A saved or cancelled example needs no word; a file not written is told with its cause.
    const FileType csv = fileTypeOf(QStringLiteral("csv"), *m_container.read(translationsProvider));
    foundation::onFailed(saver->saveFile(ImportExamples::fileName(type), bytes, csv, QStringLiteral("text/csv")), this,
                         [this]() -> std::optional<QString> {
                             // std::current_exception() yields the failure only while it is being
                             // handled, so it has to be taken inside this handler.
                             tovrik_ui::showFailure(this, std::current_exception());
                             return std::nullopt;
                         });
}

} // namespace tovrik
