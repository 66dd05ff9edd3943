#pragma once

#include "tovrik/domain/entities/label.h"

#include "tovrik_ui/texts/ui_text.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik_ui {
class CAnimatedSwitcher;
class CLabeledDropdown;
class ViewRef;
} // namespace tovrik_ui

namespace tovrik {

// The labels chosen for one label field (location, type, tags, a label filter) as chips in a
// dropdown titled with the label type. It watches every label of the register: while they load
// (or when that failed) it shows the bare dropdown; then the chosen labels as chips in tree order
// (roots and each level by title, parents before their subtrees), whatever the order of the ids;
// ids of labels that no longer exist show nothing. A tap asks the caller to open the selection
// sheet; "Unselect" (when an on-clear action is given and a chip shows) runs it. A changed
// selection replaces the dropdown in a 250 ms cross transition.
class LabeledLabelSelect : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QStringList selectedIds;
        std::function<void()> onTap;
        LabelType labelType = LabelType::location;
        bool plural = false;
        tovrik_ui::UiText placeholder{};
        std::function<void()> onClear{};
        tovrik_ui::UiText secondaryText{};
    };

    explicit LabeledLabelSelect(Config config, QWidget *parent = nullptr);
    ~LabeledLabelSelect() override;

    // Shows another selection (with the transition when it differs).
    void setSelectedIds(const QStringList &ids);
    const QStringList &selectedIds() const { return m_config.selectedIds; }
    // The dropdown shown now (the incoming one during a transition).
    tovrik_ui::CLabeledDropdown *dropdown() const;
    // The chips' titles as shown now, in order.
    QStringList chipTitles() const { return m_chipTitles; }
    bool isLoading() const { return !m_labels.has_value(); }
    tovrik_ui::CAnimatedSwitcher *switcher() const { return m_switcher; }

protected:
    // Runs once the select is first shown in a provider scope, before the labels are followed: a
    // subclass that follows its selection from a provider sets and follows it here.
    virtual void bindSelection(tovrik_ui::ViewRef &ref);

private:
    void rebuild();
    tovrik_ui::CLabeledDropdown *makeDropdown(QList<QWidget *> chips, bool clearable) const;

    Config m_config;
    std::optional<QList<Label>> m_labels;
    tovrik_ui::CLabeledDropdown *m_loading = nullptr;
    tovrik_ui::CAnimatedSwitcher *m_switcher = nullptr;
    QStringList m_chipTitles;
};

} // namespace tovrik
