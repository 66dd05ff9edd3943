#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QPointer>

#include <functional>

namespace tovrik {

// Holds a widget built for the scheme shown, for samples whose data carries scheme colours (a
// chart point in `accent`): built once the view is first shown in its tree, and built again
// whenever that tree's scheme changes.
class SchemeBuiltView : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(const tovrik_ui::CustomColorScheme &)>;

    explicit SchemeBuiltView(Builder build, QWidget *parent = nullptr);

    // The widget built for the scheme shown (absent until first shown).
    QWidget *content() const { return m_content; }
    // Builds again for the scheme shown (after the state the builder reads has changed).
    void rebuild();
    // Lets the shadows of what it holds reach past its edges, as they would without it (it
    // paints nothing of its own); for a sample that is only wrapped for its colours.
    SchemeBuiltView *passingShadows();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuildIfSchemeChanged();

    Builder m_build;
    QWidget *m_content = nullptr;
    const tovrik_ui::CustomColorScheme *m_builtFor = nullptr;
    QPointer<tovrik_ui::AppTheme> m_watchedTheme;
};

} // namespace tovrik
