/*
 * Builds a file type whose name shows the extension in upper case, while the extension list keeps
 * it as given.
 */
#include "tovrik/presentation/extensions/file_types.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

FileType fileTypeOf(const QString &extension, const Translations &texts)
{
    return FileType{.name = texts.filesOfType(extension.toUpper()), .extensions = {extension}};
}

} // namespace tovrik
