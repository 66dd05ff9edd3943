#pragma once

#include "tovrik/domain/value/enum_names.h"
#include "tovrik/presentation/dialogs/sheets/models/date_preset_item.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik {

// The rows of a preset list as the list draws them, whatever their preset type.
struct DatePresetRow {
    tovrik_ui::UiText label;
    tovrik_ui::IconData icon;
    bool isCustom = false;
    std::optional<tovrik_ui::UiText> sectionTitle{};
    bool selected = false;
    QString name; // the row's object name
    std::function<void()> onTap{};
};

// Lays out preset rows: a bold section title where a row has one (no gap after it), rows 8
// apart, each a kit icon tile shown selected when its preset is the selected one. An ordinary
// row is selectable; the custom row expands while selected and then shows the custom content
// right under it. Titles and rows enter fading up, 80 ms apart (at most 300 ms); the custom
// content enters at once.
class DatePresetListView : public QWidget {
    Q_OBJECT
public:
    // Without `animateEntry` (a list built again over one already shown) the rows show at once.
    DatePresetListView(const QList<DatePresetRow> &rows, const std::function<QWidget *()> &customContent,
                       bool animateEntry = true, QWidget *parent = nullptr);
};

// The preset list of one preset type. A tap on an ordinary row calls onSelect and then onConfirm
// with its preset; a tap on the custom row calls onSelect only. With no preset (or `none`)
// selected no row shows as selected.
template <typename T>
class DatePresetList : public DatePresetListView {
public:
    DatePresetList(const QList<DatePresetItem<T>> &items, std::optional<T> selected, std::function<void(T)> onSelect,
                   std::function<void(T)> onConfirm, std::function<QWidget *()> customContentBuilder = {},
                   bool animateEntry = true, QWidget *parent = nullptr)
        : DatePresetListView(rowsOf(items, selected, onSelect, onConfirm),
                             selectedIsCustom(items, selected) ? customContentBuilder : nullptr, animateEntry, parent)
    {
    }

private:
    static bool selectedIsCustom(const QList<DatePresetItem<T>> &items, std::optional<T> selected)
    {
        for (const DatePresetItem<T> &item : items)
            if (item.isCustom && selected == item.value)
                return true;
        return false;
    }
    static QList<DatePresetRow> rowsOf(const QList<DatePresetItem<T>> &items, std::optional<T> selected,
                                       const std::function<void(T)> &onSelect, const std::function<void(T)> &onConfirm)
    {
        QList<DatePresetRow> rows;
        for (const DatePresetItem<T> &item : items) {
            const T value = item.value;
            const bool custom = item.isCustom;
            rows.append({item.label, item.icon, custom, item.sectionTitle, selected == value, enumName(value), [onSelect, onConfirm, value, custom] {
                             if (onSelect)
                                 onSelect(value);
                             if (!custom && onConfirm)
                                 onConfirm(value);
                         }});
        }
        return rows;
    }
};

} // namespace tovrik
