#pragma once

#include <QList>
#include <QWidget>

namespace tovrik {

// Sections of different heights packed in columns: each section, in order, goes to the column
// whose content ends highest (the first such column on a tie). Sections keep their place until the
// grid lays out again (a width or height change of any section).
class MasonryGrid : public QWidget {
    Q_OBJECT
public:
    struct Insets {
        int top = 16;
        int bottom = 64;
    };
    static constexpr int spacing = 48;

    // The column of each section of these heights (-1 for an empty one, which takes no place).
    static QList<int> placement(const QList<int> &heights, int columns, int spacing = MasonryGrid::spacing);

    explicit MasonryGrid(QList<QWidget *> sections, QWidget *parent = nullptr);

    void setColumns(int columns);
    int columns() const { return m_columns; }
    void setInsets(Insets insets);
    Insets insets() const { return m_insets; }
    const QList<QWidget *> &sections() const { return m_sections; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int sectionHeight(QWidget *section, int width) const;
    int arrange(int width, bool place);

    QList<QWidget *> m_sections;
    int m_columns = 1;
    Insets m_insets;
    bool m_arranging = false;
};

} // namespace tovrik
