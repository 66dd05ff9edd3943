#pragma once

#include <QWidget>

#include <functional>

namespace tovrik {

// The optional details of quick add as chips, wrapping 8 apart: type, expiration date, tags and
// description. A chip shows its value and is selected once a value is set; a tap pushes its picker
// onto the sheet.
class OptionChipsRow : public QWidget {
    Q_OBJECT
public:
    explicit OptionChipsRow(std::function<void()> onClose, QWidget *parent = nullptr);

    static constexpr int spacing = 8;

private:
    void openTypeSelector();
    void openTagsSelector();
    void openDateSelector();
    void openDescriptionInput();

    std::function<void()> m_onClose;
};

} // namespace tovrik
