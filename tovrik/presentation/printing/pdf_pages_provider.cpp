/*
 * Makes PDF viewers through a function looked up at run time in a separate library, and offers
 * that factory as a provider that is kept alive.
 */
#include "tovrik/presentation/printing/pdf_pages_provider.h"

#include "tovrik/core/program_data_folder.h"

#include <QFileInfo>
#include <QLibrary>

namespace tovrik {

PdfPagesFactory pdfPagesFromLibrary(const QString &dataFolder)
{
    const QString path = dataFolder + u'/' + QLatin1String(kPdfPagesLibrary);
    // The file is looked for on each call, not when the factory is made.
    return [path](int pageSpacing) -> std::unique_ptr<PdfPages> {
        if (!QFileInfo::exists(path))
            return nullptr;
        // The library stays loaded for the rest of the run.
        QLibrary library(path);
        // resolve() loads the library if needed and gives null when loading or the lookup fails.
        const auto open = reinterpret_cast<OpenPdfPagesFunction>(library.resolve(kOpenPdfPagesFunction));
        return open ? std::unique_ptr<PdfPages>(open(pageSpacing)) : nullptr;
    };
}

PdfPagesFactory programPdfPages()
{
    return pdfPagesFromLibrary(programDataFolder());
}

const foundation::Provider<PdfPagesFactory> pdfPagesFactoryProvider(
    "pdfPagesFactoryProvider", [](foundation::Ref &) { return programPdfPages(); },
    {.keepAlive = true});

} // namespace tovrik
