/*
 * Copies a logger's history into a capped list of its own, follows the logger's stream, and shows
 * the part of that list that passes a level filter and a text filter. A new record, another level,
 * another search text and a clear each end in refilter(), which rebuilds the shown records, the
 * list widget and the count together so that they agree. The constructor loads the history before
 * it subscribes, and the destructor ends the subscription.
 */
#include "tovrik/presentation/pages/logging/log_viewer.h"

#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/logging/log_record_list.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik {

using namespace tovrik_ui;
using foundation::LogLevel;

namespace {

// Whether a record belongs to a level entry: each entry shows its own level only (errors with
// the critical ones, debug lines with the verbose ones); entry 0 shows every record.
bool logLevelEntryHolds(int index, LogLevel level)
{
    // The indices are the positions of the toggle's entries in the constructor, so the two must be
    // reordered together. An index outside 1 to 4 filters nothing.
    switch (index) {
    case 1: return level == LogLevel::debug || level == LogLevel::verbose;
    case 2: return level == LogLevel::info;
    case 3: return level == LogLevel::warning;
    case 4: return level == LogLevel::error || level == LogLevel::critical;
    default: return true;
    }
}

} // namespace

LogViewer::LogViewer(foundation::LoggerPtr logger, QWidget *parent) : QWidget(parent), m_logger(std::move(logger))
{
    m_levels = new CMultiToggleButton({localised(&Translations::logLevelAll), UiText(QStringLiteral("Debug")), UiText(QStringLiteral("Info")),
                                       UiText(QStringLiteral("Warning")), UiText(QStringLiteral("Error"))},
                                      0, [this](int index) { setLevelFilter(index); });
    m_levels->setObjectName(QStringLiteral("logLevels"));
    m_searchInput = new CTextInput({.hint = localised(&Translations::logSearchHint), .prefixIcon = screen_icons::magnifyingGlass,
                                    .onChanged = [this](const QString &text) { setSearch(text); }});
    m_searchInput->setObjectName(QStringLiteral("logSearch"));
    auto *clearButton = new CTextButton(localised(&Translations::logClearHistory), [this] { clear(); });
    clearButton->setObjectName(QStringLiteral("logClear"));
    m_count = new TextSpanView({});
    m_count->setObjectName(QStringLiteral("logCount"));
    m_list = new LogRecordList;
    m_list->setObjectName(QStringLiteral("logRecords"));

    // The least level on one line; the search, clearing and the count below it; the records.
    Column{Column{aligned(m_levels, Qt::AlignLeft), Row{grow(m_searchInput), clearButton}.spacing(12), m_count}.spacing(12).margins(16, 8, 16, 8),
           grow(m_list)}
        .attachTo(this);

    for (const foundation::LogRecord &record : m_logger->history())
        m_records.append(record);
    // A history of 620 records loses its first 120 here, which leaves the 500 at its end.
    while (m_records.size() > maxRecords)
        m_records.removeFirst();
    refilter();
    // The handler runs append(), which works on the widgets built above, so the subscription comes
    // last.
    m_live = m_logger->stream().listen(this, [this](const foundation::LogRecord &record) { append(record); });
}

LogViewer::~LogViewer()
{
    // The handler captures this viewer, so delivery ends before the members it uses are destroyed.
    m_live.cancel();
}

void LogViewer::append(const foundation::LogRecord &record)
{
    m_records.append(record);
    // One removal is enough: the constructor trims the list to the cap, and after that only this
    // method adds to it, one record at a time.
    if (m_records.size() > maxRecords)
        m_records.removeFirst();
    refilter();
}

bool LogViewer::passes(const foundation::LogRecord &record) const
{
    if (!logLevelEntryHolds(m_level, record.level))
        return false;
    return m_search.isEmpty() || record.displayText().contains(m_search, Qt::CaseInsensitive);
}

void LogViewer::refilter()
{
    // Rebuilt from the full list, since a wider filter must bring back records that a narrower one
    // left out.
    m_shown.clear();
    for (const foundation::LogRecord &record : std::as_const(m_records))
        if (passes(record))
            m_shown.append(record);
    m_list->setRecords(m_shown);
    const int shown = static_cast<int>(m_shown.size());
    const int total = static_cast<int>(m_records.size());
    // The counts are captured by value because the builder can run after this method has returned.
    // They don't follow the lists, so each refilter sets a new builder.
    m_count->setBuilder([shown, total](const CustomColorScheme &s) {
        return TextSpan{localised([shown, total](const Translations &t) { return t.logRecordCount(shown, total); }),
                        s.textStyles.regular14Tertiary(), {}};
    });
}

void LogViewer::setLevelFilter(int index)
{
    m_level = index;
    // The toggle leaves its selection to its owner: mark the chosen entry.
    m_levels->setSelectedIndex(index);
    refilter();
}

void LogViewer::setSearch(const QString &text)
{
    // Typing only blanks leaves an empty search, which passes() lets through.
    m_search = text.trimmed();
    refilter();
}

void LogViewer::clear()
{
    // The level and the search stay set, so records that arrive later are filtered as before.
    m_records.clear();
    refilter();
}

void LogViewer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppTheme::of(this).background);
}

} // namespace tovrik
