#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tovrik_ui {

// What the rows of a rebuilt list remember of the rows they replace: a consumer view builds a
// list anew when a value it watches changes (a tap selects an entry), and lazily built rows are
// made again when they scroll back into view. Kept on the nearest consumer view (which outlives
// its builds), it knows which entries have played their entry animation and which were shown
// selected, so new rows neither enter again nor jump where they should animate.
class EntryMemory : public QObject {
    Q_OBJECT
public:
    // The memory of the list `widget`: kept on its nearest consumer view, else on itself (made on
    // first use).
    static EntryMemory *of(QWidget *widget);

    bool hasEntered(const QString &key) const { return m_entries.value(key).entered; }
    void markEntered(const QString &key) { m_entries[key].entered = true; }
    // How the entry was last shown selected (none: never shown).
    std::optional<bool> lastSelected(const QString &key) const;
    void setSelected(const QString &key, bool selected) { m_entries[key].selected = selected; }

private:
    using QObject::QObject;
    struct Entry {
        bool entered = false;
        std::optional<bool> selected{};
    };
    QHash<QString, Entry> m_entries;
};

} // namespace tovrik_ui
