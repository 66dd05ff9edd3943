#pragma once

#include "tovrik_ui/components/inputs/c_text_input.h"
#include "tovrik_ui/theme/c_accent_color.h"

namespace tovrik {

// The code field of the create-items form: one medium text field with the hint and the caller's
// controller, reporting each edit to `onChanged`. Where the device has a camera it offers the scan
// action as a button at the field's end (checked when the field is first shown); without one,
// codes are typed.
class TextInputWithScanningButton : public tovrik_ui::CTextInput {
    Q_OBJECT
public:
    struct Options {
        tovrik_ui::CAccentColor accentColor = tovrik_ui::CAccentColor::primary;
        tovrik_ui::UiText hint{};
        std::function<void(const QString &)> onChanged{};
        std::function<void()> onScan{};
        tovrik_ui::CTextController *controller = nullptr;
    };

    explicit TextInputWithScanningButton(Options options, QWidget *parent = nullptr);

    tovrik_ui::CAccentColor accentColor() const { return m_accent; }
    void setAccentColor(tovrik_ui::CAccentColor accent) { m_accent = accent; }
    // The scan action as given (run by whoever offers scanning).
    const std::function<void()> &scanAction() const { return m_onScan; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    tovrik_ui::CAccentColor m_accent;
    std::function<void()> m_onScan;
    bool m_cameraAsked = false;
};

} // namespace tovrik
