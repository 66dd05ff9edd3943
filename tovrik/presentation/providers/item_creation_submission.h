#pragma once

#include "tovrik/domain/drafts/item_creation_state.h"
#include "tovrik/domain/errors/repository_error.h"

#include "foundation/providers/providers.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tovrik_ui {
struct CFlashBarDetail;
}

namespace tovrik {

class Translations;

// Whether the current create-items form can be created now.
struct ItemCreationCheck {
    // The form as checked (suggestions settled), to create from.
    ItemCreationState state;
    bool canCreate = false;
    // The messages of the error bars, in the order they are shown: codes repeated in the form,
    // codes already used in the register, the name missing, a piece without a code (once a name
    // is given), an expiration day in the past, no organisation (synced mode). A name too short
    // or too long blocks creation with no bar: the name field shows it.
    QStringList errors;
};

// Settles pending code suggestions first, so that the check is about the codes that will be used.
QFuture<ItemCreationCheck> checkItemCreation(foundation::ProviderContainer &container);

// The outcome of creating the items of a form.
struct ItemsCreation {
    // The form the items were made from.
    ItemCreationState state;
    // The failure (a thrown or returned failure of the use case), or null.
    RepositoryErrorPtr error;
    QList<Item> items;
    // The pieces actually created: the count of the one item, or the number of items when every
    // piece got an item of its own.
    qint64 pieces = 0;

    bool succeeded() const { return !error; }
};

// Creates the items of `state` and their tag links, in one write, through
// CreateItemsFromCreationState. Plays nothing and resets nothing.
QFuture<ItemsCreation> createItemsFromCreationState(foundation::ProviderContainer &container, const ItemCreationState &state);
// The same for the form as it is once pending code suggestions have settled.
QFuture<ItemsCreation> createItemsFromCurrentState(foundation::ProviderContainer &container);

// The "confirmation" sound and a 120 ms vibration after a success; the "invalid" sound and the
// 300 ms error vibration after a failure.
void playCreationFeedback(foundation::ProviderContainer &container, bool succeeded);

// The details of a success bar for new items: "Count" (above 1), then "Location", "Type" and
// "Tags" (names sorted, joined by ", ") of the labels that exist.
QFuture<QList<tovrik_ui::CFlashBarDetail>> buildCreationFlashBarDetails(foundation::ProviderContainer &container, qint64 count,
                                                                        const std::optional<QString> &locationId,
                                                                        const Translations &texts, const QStringList &tagIds,
                                                                        const std::optional<QString> &typeId);
// The "Created" bar on `view`: the item's name, with the details when there are any.
void showCreatedBar(QWidget *view, const QList<tovrik_ui::CFlashBarDetail> &details, const QString &name);

// Where a submission of the create-items form shows itself.
struct ItemCreationSubmitHost {
    // The form's view: once it is gone before the form was checked, nothing more happens.
    QPointer<QWidget> form;
    // Closes the form before the items are created (the hosting sheet's close, else a pop).
    std::function<void()> close;
    // The view the outcome is shown on once the form is closed (the router's navigator), or null.
    std::function<QWidget *()> feedbackView;
};

enum class ItemCreationSubmitOutcome {
    // The form's view went away while it was being checked.
    stopped,
    // Not creatable: error bars on the form, the submitted flag set, the form open.
    rejected,
    // Closed, and the use case failed: an error bar, the entries kept.
    failed,
    // Closed and created: the form reset and the success bar shown.
    created,
    // Closed and created, but the view for the outcome was gone: nothing shown, nothing reset.
    createdUnseen,
};

// The create button of the create-items form: checks the form (showing what is missing on the
// form and marking it submitted), or closes it, waits 500 ms, creates the items and reports the
// outcome on the feedback view. Every step waits on the container's lifetime: once the container
// has gone (sign-out's restart), nothing more happens and the answer is cancelled.
QFuture<ItemCreationSubmitOutcome> submitItemCreation(foundation::ProviderContainer &container, ItemCreationSubmitHost host);

} // namespace tovrik
