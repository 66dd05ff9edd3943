/*
 * Builds the failure card as one column of text lines, some of which depend on whether a file
 * problem is known. Texts are given as functions of the text table and styles as functions of the
 * colour scheme. The base class installs both before the card is made, and setCard then lays the
 * finished card out on the page.
 */
#include "tovrik/presentation/startup/startup_failure_page.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The cause's title and what the user can do.
std::pair<UiText, UiText> causeTexts(FileProblemCause cause)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a cause is added without its texts.
    switch (cause) {
    case FileProblemCause::noPermission: return {localised(&Translations::startupNoPermissionTitle), localised(&Translations::startupNoPermission)};
    case FileProblemCause::notAFolder: return {localised(&Translations::startupNotAFolderTitle), localised(&Translations::startupNotAFolder)};
    case FileProblemCause::notADatabase:
        return {localised(&Translations::startupNotADatabaseTitle), localised(&Translations::startupNotADatabase)};
    case FileProblemCause::damaged: return {localised(&Translations::startupDamagedTitle), localised(&Translations::startupDamaged)};
    case FileProblemCause::emptied: return {localised(&Translations::startupEmptiedTitle), localised(&Translations::startupEmptied)};
    case FileProblemCause::diskFull: return {localised(&Translations::startupDiskFullTitle), localised(&Translations::startupDiskFull)};
    }
    return {};
}

} // namespace

// `error` supplies the title and description only when `problem` is empty. `step` is a function
// rather than a string, so the step's name comes from the same table as the sentence around it.
StartupFailurePage::StartupFailurePage(StepName step, const ShownError &error, std::optional<FileProblem> problem, TextTable texts, bool dark,
                                       QWidget *parent)
    : StartupPage(QStringLiteral("StartupFailurePage"), std::move(texts), dark, parent)
{
    const auto line = [](const UiText &text, TextStyleBuilder style, const char *name) {
        auto *view = TextSpanView::plain(text, std::move(style), true);
        view->setObjectName(QLatin1String(name));
        return view;
    };
    // A known file problem replaces both of the error's texts. With diskFull, for example, the
    // "errorTitle" line shows startupDiskFullTitle whatever `error` says.
    const auto [causeTitle, causeDescription] = problem ? causeTexts(problem->cause) : std::pair(error.title, error.description);
    const auto secondary = [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); };
    // A null entry stands for a line that does not apply. An emptied file gives title, step,
    // cause, description, file and mark; a failure without a file problem gives title, step, error
    // title, its description if set, and the hint about the details.
    QWidget *card =
        Column{line(localised(&Translations::startupFailedTitle), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, "title"),
               line(localised([step = std::move(step)](const Translations &t) { return t.startupFailedStep(step(t)); }),
                    [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, "step"),
               gap(8),
               line(causeTitle, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary().copyWith(s.error); }, "errorTitle"),
               causeDescription.isUnset() ? nullptr : line(causeDescription, secondary, "errorDescription"),
               problem ? line(localised([file = QDir::toNativeSeparators(problem->file)](const Translations &t) { return t.startupFile(file); }),
                              secondary, "file")
                       : nullptr,
               // Deleting the mark is how a user chooses to start afresh.
               problem && problem->cause == FileProblemCause::emptied
                   ? line(localised([mark = QFileInfo(registerMarkOf(problem->file)).fileName()](const Translations &t) {
                              // Only the mark's file name goes into the text. It is worked out
                              // once, while the page is built, and only in the branch where
                              // `problem` is known to hold a value.
                              return t.startupEmptiedMark(mark);
                          }),
                          secondary, "mark")
                   : nullptr,
               gap(8),
               problem ? nullptr
                       : line(localised(&Translations::startupFailedDetailsHint),
                              [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); }, "detailsHint")}
            .spacing(12)
            .widget();
    setCard(card);
}

} // namespace tovrik
