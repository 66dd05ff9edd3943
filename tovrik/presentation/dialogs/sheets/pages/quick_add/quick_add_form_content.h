#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The body of quick add, on the creation state: the name field (focused when the sheet opens),
// a divider, the location card beside the count stepper, and the option chips (type, expiration
// date, tags, description), with the draft's errors under them. The three blocks fade in 80 ms apart. Pickers are pushed onto the
// sheet; what they confirm is stored and the sheet goes back to the quick add page.
class QuickAddFormContent : public QWidget {
    Q_OBJECT
public:
    // The longest location name and description shown whole; longer ones are cut and end in "...".
    static constexpr int shownTextLength = 20;
    static constexpr int countMaximum = 9999;

    explicit QuickAddFormContent(std::function<void()> onClose, QWidget *parent = nullptr);

    // The first `shownTextLength` characters of `text` and "..." when it is longer.
    static QString shortened(const QString &text);

private:
    void openLocationSelector();
    // The draft's validation errors, under the options.
    static QWidget *draftErrors();

    std::function<void()> m_onClose;
};

} // namespace tovrik
