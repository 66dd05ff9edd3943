#pragma once

#include <functional>

class QWidget;

namespace tovrik {

// The create button of the form: once pending code suggestions have arrived, either explains
// what is missing (error bars, the name's error line) and keeps the form, or closes the form
// (`onClose`, else the current route is popped), waits for it to have gone, creates the items
// with their tags in one write and reports the outcome in the router's view: a failure keeps
// everything entered; a success plays its sound and vibration, shows what was created and starts
// the next form from the defaults at the top.
void handleCreate(QWidget *form, const std::function<void()> &onClose);

// How long the form waits between closing and creating.
inline constexpr int createAfterCloseMs = 500;

} // namespace tovrik
