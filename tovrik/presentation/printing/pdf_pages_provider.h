#pragma once

#include "foundation/providers/provider.h"
#include "tovrik/presentation/printing/pdf_pages.h"

namespace tovrik {

// The viewer from "pdf_pages.so" in `dataFolder`, loaded on the first call; null without it.
PdfPagesFactory pdfPagesFromLibrary(const QString &dataFolder);

// The viewer from the library in the program's data folder.
PdfPagesFactory programPdfPages();

// The PDF viewer of the previews: the program's. Tests put the viewer itself here.
extern const foundation::Provider<PdfPagesFactory> pdfPagesFactoryProvider;

} // namespace tovrik
