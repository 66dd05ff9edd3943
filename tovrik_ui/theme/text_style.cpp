#include "tovrik_ui/theme/text_style.h"

#include "tovrik_ui/theme/font_loader.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <vector>

namespace tovrik_ui {

namespace {
// One face of the kit's text: a font and its metrics, made on first use. The kit sets text in a
// handful of faces, so a short list searched in order beats hashing the family each time.
struct Face {
    QString family;
    int weight;
    qreal size;
    QFont font;
    QFontMetricsF metrics;
};

const Face &faceOf(const TextStyle &style)
{
    // Kept for the life of the process and never destroyed: fonts must not outlive the
    // application object, which goes before static objects do.
    static auto &faces = *new std::vector<std::unique_ptr<Face>>;
    for (const auto &face : faces) {
        if (face->weight == style.weight && face->size == style.size && face->family == style.family)
            return *face;
    }
    FontLoader::ensureLoaded();
    QFont font(style.family);
    font.setPixelSize(qRound(style.size));
    font.setWeight(static_cast<QFont::Weight>(style.weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    faces.push_back(std::make_unique<Face>(Face{style.family, style.weight, style.size, font, QFontMetricsF(font)}));
    return *faces.back();
}
} // namespace

const QFont &TextStyle::font() const { return faceOf(*this).font; }

const QFontMetricsF &TextStyle::metrics() const { return faceOf(*this).metrics; }

} // namespace tovrik_ui
