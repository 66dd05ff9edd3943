#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

namespace tovrik {

class SelectIconPageBody;

// The icon picker as a routed page: the top bar "Select icon" (with a back button when a route
// lies below) over the whole catalogue. Nothing reads its choice: a tapped icon only becomes the
// one the picker shows as selected.
class SelectIconPage : public PageScaffold {
    Q_OBJECT
public:
    explicit SelectIconPage(bool canPop, QWidget *parent = nullptr);

    SelectIconPageBody *body() const { return m_body; }

private:
    SelectIconPageBody *m_body;
};

} // namespace tovrik
