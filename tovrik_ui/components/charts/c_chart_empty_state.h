#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/shown_text.h"

#include <optional>

namespace tovrik_ui {

class ProgressSpinner;

// What a chart (or a list) shows when it has nothing to draw: a box exactly `height` high with,
// centred, a spinner while loading, else the message (or "-" without one) in regular 16 tertiary.
class CChartEmptyState : public KitWidget {
    Q_OBJECT
public:
    static constexpr int spinnerSize = 36;

    explicit CChartEmptyState(qreal height, bool isLoading = false, std::optional<UiText> message = std::nullopt,
                              QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The text shown now (empty while loading).
    QString shownText() const;
    ProgressSpinner *spinner() const { return m_spinner; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loading;
    ShownText m_message;
    ProgressSpinner *m_spinner = nullptr;
};

} // namespace tovrik_ui
