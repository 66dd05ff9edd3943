#pragma once

#include "tovrik/i18n/rich_text.h"

#include "foundation/providers/provider_subscription.h"

#include <QWidget>

#include <optional>

namespace tovrik_ui {
class CAnimatedSwitcher;
}

namespace tovrik {

class Translations;

// What the form will create, in words: one item, one item of several pieces sharing its code,
// or several pieces with a code each; followed, with an active organisation, by the organisation
// it goes to. The words cross-fade (150 ms) when the mode, the name or the piece count changes.
// The bottom copy is centred and, for unique codes, adds that the pieces can then be changed one
// by one.
class CreationSummary : public QWidget {
    Q_OBJECT
public:
    static constexpr int crossFadeMs = 150;

    enum class Mode { one, shared, unique };
    struct Content {
        Mode mode = Mode::one;
        std::optional<QString> name;
        qint64 count = 1;
        std::optional<QString> organizationName;
        bool operator==(const Content &) const = default;
    };

    explicit CreationSummary(bool bottom, QWidget *parent = nullptr);

    // The words for `content` in the language of `t`; styled runs carry emphasis 0 (bold) or 1
    // (bold orange).
    static RichText text(const Content &content, bool bottom, const Translations &t);
    // What is shown now (its plain text, in the tree's language).
    QString plainText() const;

private:
    void refresh();

    bool m_bottom;
    tovrik_ui::CAnimatedSwitcher *m_switcher;
    std::optional<Content> m_shown;
};

} // namespace tovrik
