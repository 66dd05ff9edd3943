#pragma once

#include <QLayout>
#include <QList>

namespace tovrik_ui {

// Lays its widgets out in rows, left to right, starting a new row where the next one would not
// fit; `spacing` apart within a row and between rows (setRunSpacing sets the gap between rows
// apart), each row's widgets aligned to its top; with setCentred each row is centred. Its margins
// are 0 unless set.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(int spacing, QWidget *parent = nullptr);
    ~WrapLayout() override;

    void setRunSpacing(int runSpacing) { m_runGap = runSpacing; }
    void setCentred(bool centred) { m_centred = centred; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in `rect` (or only measures when `apply` is false); answers the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
    int m_runGap;
    bool m_centred = false;
};

} // namespace tovrik_ui
