#pragma once

#include "tovrik/domain/status/refused_changes.h"

#include <QFuture>
#include <QList>

class QWidget;

namespace tovrik {

class Translations;

// What the user reads of refused changes: how many edits the server refused, naming at most
// `namesShown` of them as they read now (a refused rename says so), and that they were undone on
// this device or will be once the organisation's copy arrives. Several refusals read as one, each
// item or label counted and named once.
QString refusedChangesText(const Translations &t, const QList<RefusedChanges> &refused, qsizetype namesShown = 3);

// Tells the user of `refused` in a warning bar at the top of `context`'s window. A refusal that
// arrives while such a bar shows joins it: the one bar then counts and names them together and
// stays for them. The bar stays until closed or until its lines have had time to be read.
QFuture<void> showRefusedChanges(QWidget *context, const RefusedChanges &refused);

// The refusals whose bar is still on screen in `context`'s window, oldest first: the user may
// not have read them yet.
QList<RefusedChanges> refusalsShowing(const QWidget *context);

} // namespace tovrik
