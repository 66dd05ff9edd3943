#pragma once

class QWidget;

namespace tovrik {

// Opens the sheet that accepts an invitation by its code, over the window of `from`.
void openAcceptInvite(QWidget *from);

} // namespace tovrik
