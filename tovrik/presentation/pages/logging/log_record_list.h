#pragma once

#include "foundation/logging/log_record.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QRgb>

namespace tovrik {

// The records of the log viewer on its dark ground, newest last, one monospaced line each; a tap
// on a record opens it to its whole text (error and stack trace included) and closes it again.
// Only the records in view are painted.
class LogRecordList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The console's own colours, the same in both schemes: a dark ground, a line's text by level.
    struct Style {
        static constexpr QRgb ground = 0xFF17181C;
        static constexpr QRgb divider = 0xFF2A2C33;
        static constexpr QRgb error = 0xFFFF6B81;
        static constexpr QRgb warning = 0xFFF5B748;
        static constexpr QRgb info = 0xFFE8E9F0;
        static constexpr QRgb debug = 0xFF9A9CAB;
    };
    static constexpr int lineHeight = 20;
    // An opened record shows at most this many lines.
    static constexpr int maxOpenLines = 60;

    explicit LogRecordList(QWidget *parent = nullptr);

    // Shows `records`; keeps the view at the end when it was there.
    void setRecords(QList<foundation::LogRecord> records);
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isOpen(int index) const { return m_rows.value(index).open; }
    void toggle(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Row {
        foundation::LogRecord record;
        QStringList lines; // the whole text, split into lines
        bool open = false;
    };
    int heightOf(const Row &row) const;
    int indexAt(int y) const;
    void relayout();

    QList<Row> m_rows;
    QList<int> m_tops; // each row's top, and the total after the last
};

} // namespace tovrik
