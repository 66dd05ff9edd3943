#pragma once

#include <array>

namespace pagepress {

// The standard page a document is made on.
enum class PageFormat { a3, a4, a5, a6, letter, legal, roll57, roll80, custom };
inline constexpr std::array<PageFormat, 9> pageFormats{PageFormat::a3,     PageFormat::a4,     PageFormat::a5,
                                                       PageFormat::a6,     PageFormat::letter, PageFormat::legal,
                                                       PageFormat::roll57, PageFormat::roll80, PageFormat::custom};

enum class DocumentOrientation { portrait, landscape };

// Where the PDF is assembled: on the calling thread, or on a background worker that is handed
// copies of the page images and the setup's map.
enum class PDFRenderMode { normal, isolated };

} // namespace pagepress
