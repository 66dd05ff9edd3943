#pragma once

#include <QString>

#include <optional>

namespace tovrik {

// The arguments of the route "PdfPreviewRoute": the PDF file to show. Two are equal when they
// name the same file; the key plays no part.
struct PdfPreviewRouteArgs {
    std::optional<QString> key{};
    QString pdfFile;

    static constexpr const char *routeName = "PdfPreviewRoute";

    friend bool operator==(const PdfPreviewRouteArgs &a, const PdfPreviewRouteArgs &b) { return a.pdfFile == b.pdfFile; }
    QString toString() const
    {
        return QStringLiteral("PdfPreviewRouteArgs{key: ") + key.value_or(QStringLiteral("null")) + QStringLiteral(", pdfFile: ") + pdfFile
               + u'}';
    }
};

} // namespace tovrik
