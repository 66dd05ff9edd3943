#pragma once

#include "tovrik/domain/entities/entity_enums.h"

#include <QFuture>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik {

enum class ItemCreationSubmitOutcome;

// The create-items form, as one segment of its host's scrolling view (16 in from the sides): the
// organisation row (synced mode only), the name, the creation type and piece-marking choices, the
// codes, a summary of what will be created, the optional properties (location, type, tags,
// expiration date, description), the create button and the summary again. It keeps nothing of
// its own: every field reads and writes the creation state, which outlives the form.
class CreateItemsPageBodySliver : public QWidget {
    Q_OBJECT
public:
    // Picks labels of a kind inside the hosting sheet: the ids chosen now, whether several may be
    // chosen and whether new labels may be created. None: closed without choosing.
    using LabelSelection = std::function<QFuture<std::optional<QStringList>>(LabelType type, const QSet<QString> &current,
                                                                             bool multiSelect, bool createNew)>;

    struct Hosting {
        // Closes the host before the items are created; none: the current route is popped.
        std::function<void()> onClose{};
        // None: the labels selection opens as a sheet of its own.
        LabelSelection onLabelSelection{};
        // None: the organisation selection opens as a sheet of its own.
        std::function<void()> onOrganizationTap{};
    };

    explicit CreateItemsPageBodySliver(QWidget *parent = nullptr);
    explicit CreateItemsPageBodySliver(Hosting hosting, QWidget *parent = nullptr);

    // Horizontal padding of the form.
    static constexpr int sidePadding = 16;
    // The empty space after the bottom summary.
    static constexpr int trailingGap = 64;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *expirationDateField();
    QWidget *createButton();
    // The create button: what is missing is shown on the form, else it closes and creates.
    QFuture<ItemCreationSubmitOutcome> submit();
    // Picks labels of `type` (in the host's sheet, else in a sheet of its own) and stores them.
    void selectLabels(LabelType type);

    Hosting m_hosting;
    bool m_shownOnce = false;
};

} // namespace tovrik
