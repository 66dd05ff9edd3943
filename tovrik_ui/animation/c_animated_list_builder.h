#pragma once

#include "tovrik_ui/animation/c_entry_wrapper.h"

namespace tovrik_ui {

// Wraps the n-th element of a list in an entry animation delayed by its stagger delay; the
// wrapper is named "entry_<n>" so that it keeps its state while its position is unchanged.
class CAnimatedListBuilder {
public:
    explicit CAnimatedListBuilder(CEntryType type) : m_type(type) {}
    CEntryWrapper *buildItem(QWidget *child, int index, QWidget *parent = nullptr) const;

private:
    CEntryType m_type;
};

} // namespace tovrik_ui
