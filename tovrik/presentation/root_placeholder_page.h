#pragma once

#include "tovrik_ui/utils/text_block.h"

#include <QWidget>

namespace tovrik {

// The root shown while the application has no shell yet: the program's name on the theme's page
// background.
class RootPlaceholderPage final : public QWidget {
public:
    explicit RootPlaceholderPage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    tovrik_ui::TextBlock m_name;
};

} // namespace tovrik
