#pragma once

#include "tovrik/domain/changelog/changelog_with_related_data.h"

#include "foundation/timers.h"
#include "tovrik_ui/texts/ui_text.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace foundation {
class Clock;
}

namespace tovrik {

// One row of the recent changes: who did what to which item or label, and how long ago by `clock`.
class SimpleChangeTile : public QWidget {
    Q_OBJECT
public:
    SimpleChangeTile(const ChangelogWithRelatedData &entry, std::function<void()> onTap, std::shared_ptr<foundation::Clock> clock,
                     QWidget *parent = nullptr);
    // The object of a row: the printing kind and item count, else the item or label name, else "-".
    static tovrik_ui::UiText contextText(const ChangelogWithRelatedData &entry);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_when = nullptr;
};

// Where a tapped row of the recent changes goes, chosen by what the entry is about and whether
// it still exists.
struct SimpleChangeListCallbacks {
    std::function<void(const QString &itemId)> onItemTap{};
    std::function<void(const QString &itemId)> onDeletedItemTap{};
    std::function<void(const QString &labelId, LabelType type)> onLabelTap{};
    std::function<void(const QString &labelId)> onDeletedLabelTap{};
    std::function<void(const ChangelogWithRelatedData &entry)> onPrintingTap{};
};

// The organisation's newest 100 changes as short rows, at most `maxHeight` high, their relative
// times moving on every minute.
class SimpleChangeList : public QWidget {
    Q_OBJECT
public:
    static constexpr int limit = 100;
    static constexpr int refreshMs = 60000;

    SimpleChangeList(SimpleChangeListCallbacks callbacks, int maxHeight, QWidget *parent = nullptr);
    ~SimpleChangeList() override;

    // The tap operation of a row (none: the row does not react).
    static std::function<void()> tapHandler(const ChangelogWithRelatedData &entry, const SimpleChangeListCallbacks &callbacks);
    int refreshCount() const { return m_counter; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SimpleChangeListCallbacks m_callbacks;
    int m_maxHeight;
    int m_counter = 0;
    foundation::TimerHandle m_timer;
    bool m_started = false;
    class QWidget *m_body = nullptr;
};

} // namespace tovrik
