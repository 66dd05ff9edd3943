#pragma once

#include "foundation/date_time.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik {

// The custom range under the selected custom row: the from and to date tiles, then "Save", which
// hands both dates on (swapped when from lies after to; either may be absent).
class CustomDateInputs : public QWidget {
    Q_OBJECT
public:
    using Date = std::optional<foundation::DateTime>;

    struct Actions {
        std::function<void(Date from, Date to)> onSave;
        std::function<void()> onClearFrom;
        std::function<void()> onClearTo;
        std::function<void()> onTapFrom;
        std::function<void()> onTapTo;
    };

    CustomDateInputs(const Date &from, const Date &to, Actions actions, QWidget *parent = nullptr);
};

} // namespace tovrik
