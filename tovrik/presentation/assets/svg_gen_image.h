#pragma once

#include "tovrik_ui/components/core/c_svg_picture.h"

#include <QString>

namespace tovrik {

// A vector picture among the application's assets.
class SvgGenImage {
public:
    explicit constexpr SvgGenImage(const char *path) : m_path(path) {}

    QString path() const { return QString::fromUtf8(m_path); }
    // A view of the picture, fitted inside its box (contain) and centred.
    tovrik_ui::CSvgPicture *svg(QWidget *parent = nullptr) const;

private:
    const char *m_path;
};

} // namespace tovrik
