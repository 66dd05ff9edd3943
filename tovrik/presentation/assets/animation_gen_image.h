#pragma once

#include "tovrik_ui/components/core/c_vector_animation.h"

#include <QString>

#include <optional>

namespace tovrik {

// A vector animation among the application's assets.
class AnimationGenImage {
public:
    explicit constexpr AnimationGenImage(const char *path) : m_path(path) {}

    QString path() const { return QString::fromUtf8(m_path); }
    // A looping view of the animation `height` high (width given, or from its aspect ratio), with
    // the colours the delegates name replaced.
    tovrik_ui::CVectorAnimation *animation(int height, std::optional<int> width = std::nullopt,
                                           QList<tovrik_ui::CVectorAnimationColor> delegates = {},
                                           QWidget *parent = nullptr) const;

private:
    const char *m_path;
};

} // namespace tovrik
