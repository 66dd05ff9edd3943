#pragma once

#include "foundation/time_range.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

#include <functional>
#include <memory>

namespace tovrik_ui {

class CIconButton;

// Steps through the ranges of a period: a back arrow, the range's label and a forward arrow that
// refuses to enter the future (no action, drawn disabled, while the next range starts after now).
// The caller keeps the range and passes the new one back (setTimeRange).
class TimeRangeNavigator : public KitWidget {
    Q_OBJECT
public:
    TimeRangeNavigator(foundation::TimeRange timeRange, std::function<void(const foundation::TimeRange &)> onChanged,
                       QString locale = {}, std::shared_ptr<const foundation::Clock> clock = foundation::Clock::system(),
                       QWidget *parent = nullptr);

    void setTimeRange(const foundation::TimeRange &timeRange);
    const foundation::TimeRange &timeRange() const { return m_range; }
    QString label() const;
    bool canGoForward() const;
    CIconButton *backButton() const { return m_back; }
    CIconButton *forwardButton() const { return m_forward; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildForward();
    void place();
    const TextBlock &labelBlock() const;

    foundation::TimeRange m_range;
    std::function<void(const foundation::TimeRange &)> m_onChanged;
    QString m_locale;
    std::shared_ptr<const foundation::Clock> m_clock;
    CIconButton *m_back;
    CIconButton *m_forward = nullptr;
    mutable TextBlock m_label;
    QMetaObject::Connection m_schemeWatch;
};

} // namespace tovrik_ui
