#pragma once

#include "foundation/logging/logger.h"

#include <QWidget>

namespace tovrik_ui {
class CMultiToggleButton;
class CTextInput;
class TextSpanView;
} // namespace tovrik_ui

namespace tovrik {

class LogRecordList;

// The log viewer bound to a logger: the records the logger keeps, then every new record as it
// arrives, at most `maxRecords` (the oldest go first). Its controls: the level shown (all, or only
// debug, info, warning or error lines), a search over the records' texts (any case), and clearing what
// it shows (the logger's own history stays). Dark whatever the scheme.
class LogViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxRecords = 500;

    explicit LogViewer(foundation::LoggerPtr logger, QWidget *parent = nullptr);
    ~LogViewer() override;

    // 0 all, 1 debug, 2 info, 3 warning, 4 error.
    void setLevelFilter(int index);
    void setSearch(const QString &text);
    void clear();
    // The records that pass the filters now.
    QList<foundation::LogRecord> shownRecords() const { return m_shown; }
    LogRecordList *list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void append(const foundation::LogRecord &record);
    bool passes(const foundation::LogRecord &record) const;
    void refilter();

    foundation::LoggerPtr m_logger;
    foundation::Subscription m_live;
    QList<foundation::LogRecord> m_records;
    QList<foundation::LogRecord> m_shown;
    int m_level = 0;
    QString m_search;
    tovrik_ui::CMultiToggleButton *m_levels;
    tovrik_ui::CTextInput *m_searchInput;
    tovrik_ui::TextSpanView *m_count;
    LogRecordList *m_list;
};

} // namespace tovrik
