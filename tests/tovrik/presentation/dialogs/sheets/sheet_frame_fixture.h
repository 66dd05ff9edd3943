/*
 * Gives sheet tests a page, an action that opens it and a test base with the surroundings a sheet
 * needs. A test calls screen() to mount a view, then shows a NoteSheetAction on it. The action
 * builds a NotePage whose confirm button passes its result back through the action to the test and
 * then closes the sheet. The base class replaces the providers for the logger, the sheet type and
 * the focus wrapper, and it keeps the logger so that tests can read the recorded lines.
 */
#pragma once

#include "foundation/logging/log_level.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/presentation/dialogs/sheets/open_sheets.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_confirm_button.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"

#include "support/screen/screen_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

// A small page of the frame: a text field and a block, a confirm button that reports "done".
class NotePage : public tovrik::SheetPageI {
public:
    NotePage(const tovrik_ui::CustomColorScheme &scheme, bool canBack, std::function<void()> onClose,
             std::function<void(QString)> onResult, std::function<void()> onBackOverride = {})
        : SheetPageI(scheme, canBack, std::move(onClose), std::move(onBackOverride)), m_onResult(std::move(onResult))
    {
    }

    tovrik_ui::PagedSheetPage build(foundation::ProviderContainer &) const override
    {
        // The builders below get a copy instead of this page. NoteSheetAction builds from a
        // temporary NotePage that is gone once build() returns, so a captured this would dangle.
        const auto onResult = m_onResult;
        return tovrik_ui::EasySliverSheetPage(
            [](tovrik_ui::ViewRef &) {
                auto *field = new QLineEdit;
                // The name lets a test find the field, for example through inTopPage().
                field->setObjectName(QStringLiteral("noteField"));
                auto *gap = new QWidget;
                gap->setFixedHeight(120);
                return QList<QWidget *>{field, gap};
            },
            [header = header()](tovrik_ui::ViewRef &) { return header.build(QStringLiteral("Note")); },
            {.id = QStringLiteral("note_page"),
             .stickyActionBarBuilder = [onResult](tovrik_ui::ViewRef &) -> QWidget * {
                 // The enabled flag of the tap is ignored, and the result is the same text for
                 // each tap.
                 return new tovrik::SheetConfirmButton(QStringLiteral("Done"), [onResult](bool) { onResult(QStringLiteral("done")); });
             }});
    }

private:
    std::function<void(QString)> m_onResult;
};

// Opens a NotePage as a sheet of its own; the result goes to the caller, then the sheet closes.
class NoteSheetAction : public tovrik::SheetAction {
public:
    // closeOut may be null. Otherwise it must still point to a live function when the first page
    // is built, since firstPage() writes through it.
    NoteSheetAction(QWidget *context, std::function<void(QString)> onResult, QString name = QStringLiteral("note"),
                    std::function<void()> *closeOut = nullptr, tovrik_ui::SheetContentDecorator inner = {})
        : SheetAction(context), m_onResult(std::move(onResult)), m_name(std::move(name)), m_closeOut(closeOut), m_inner(std::move(inner))
    {
    }

protected:
    // With the default name this gives "Opening note sheet".
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening %1 sheet").arg(m_name); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed %1 sheet").arg(m_name); }
    tovrik_ui::SheetContentDecorator innerDecorator() const override { return m_inner; }
    tovrik_ui::PagedSheetPage firstPage(const tovrik::SheetOpening &opening) const override
    {
        // Hands the close function of this opening to the caller, who can then close the sheet
        // from outside the page.
        if (m_closeOut)
            *m_closeOut = opening.close;
        // Both functions are copied into the callback, so a tap does not depend on this action
        // still existing.
        const auto onResult = m_onResult;
        const auto close = opening.close;
        return NotePage(opening.colorScheme, false, opening.close, [onResult, close](const QString &result) {
                   onResult(result);
                   close();
               }).build(opening.container);
    }

private:
    std::function<void(QString)> m_onResult;
    QString m_name;
    std::function<void()> *m_closeOut;
    tovrik_ui::SheetContentDecorator m_inner;
};

// The shell's width rule: below 768 a bottom sheet, from 768 a dialog, from 1024 a side sheet.
inline tovrik_ui::ModalSheetType typeByWidth(QWidget *context)
{
    // Measures the whole window, not the context widget, which may be much narrower.
    const int w = context->window()->width();
    // Each limit belongs to the wider kind: 767 gives a bottom sheet, 768 and 1023 a dialog, and
    // 1024 a side sheet.
    return w < 768 ? tovrik_ui::ModalSheetType::bottomSheet
                   : w < 1024 ? tovrik_ui::ModalSheetType::dialog : tovrik_ui::ModalSheetType::sideSheet;
}

// A stand-in for the shell's focus wrapper: a press that reaches it (no control took it) takes
// the keyboard focus away.
class FocusDropper : public QWidget {
public:
    explicit FocusDropper(QWidget *content)
    {
        setObjectName(QStringLiteral("focusDropper"));
        auto *box = new QVBoxLayout(this);
        // Without margins the content fills the wrapper, so presses on its empty areas pass
        // through the content to this parent.
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(content);
    }

protected:
    // Qt offers a mouse press to the parent when the child ignores it. The event is not ignored
    // again here, so it goes no further up.
    void mousePressEvent(QMouseEvent *) override
    {
        // focusWidget() is null when nothing in the application has the focus.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    }
};

// Base for tests that open sheets. The constructor sets the providers before a test body can mount
// anything, and the helpers read the state of the sheets and of the log.
class SheetFrameTest : public testsupport::ScreenTest {
protected:
    SheetFrameTest()
    {
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        // Created before the overrides, because the provider is given this very object.
        // infoLines() therefore sees what code using loggerProvider has logged.
        logger = std::make_shared<foundation::Logger>(quiet);
        overrideProviders({tovrik::loggerProvider.overrideWithValue(logger),
                           tovrik::adaptiveModalTypeProvider.overrideWithValue(typeByWidth),
                           tovrik::disableFocusPageWrapperProvider.overrideWithValue(
                               [](QWidget *content) -> QWidget * { return new FocusDropper(content); })});
    }

    QWidget *screen(int width = 420, int height = 800)
    {
        setTexts(tovrik_ui::TextTable::of(tovrik::AppLocale(tovrik::AppLocale::en).buildSync(), QStringLiteral("en")));
        // No host margins, so an added control can use the full width of the screen.
        host().setMargins(0);
        return mount(new QWidget, width, height);
    }
    // host() is not const, hence the cast. The list is only read here.
    QList<tovrik_ui::PagedModalSheet *> sheets() const { return sheettest::openSheets(const_cast<SheetFrameTest *>(this)->host()); }
    // The info messages in the order of the logger's history, with other levels left out.
    QStringList infoLines() const
    {
        QStringList lines;
        for (const auto &record : logger->history())
            if (record.level == foundation::LogLevel::info)
                lines.append(record.message);
        return lines;
    }
    // Looks only in the page now showing, not in pages below it on the same sheet. Without a name
    // the first widget of type W is taken, and the result is null if there is none.
    template <typename W>
    static W *inTopPage(tovrik_ui::PagedModalSheet *sheet, const QString &name = {})
    {
        return sheet->currentPageView()->template findChild<W *>(name);
    }

    foundation::LoggerPtr logger;
};
