#pragma once

class QLocale;

namespace tovrik {

// Qt's own texts (a text field's context menu, the standard dialogs) in the interface's language:
// Qt's translation of that language, from Qt's translations folder, replaces the one in use.
// English is Qt's own language, and a language whose file is missing keeps English. Main thread.
void useQtTexts(const QLocale &locale);

} // namespace tovrik
