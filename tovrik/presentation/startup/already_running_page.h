#pragma once

#include "tovrik/presentation/startup/startup_page.h"

namespace tovrik {

// What a second start on a profile shows when the copy already running there does not answer its
// request to come to the front: that Ordova is already running. It touches none of the data.
class AlreadyRunningPage : public StartupPage {
    Q_OBJECT
public:
    AlreadyRunningPage(tovrik_ui::TextTable texts, bool dark, QWidget *parent = nullptr);
};

} // namespace tovrik
