#pragma once

#include <QList>

class QWidget;

namespace tovrik {

// The choices of the create-items form on the creation state: the creation type, the piece
// marking (only while several pieces are chosen) and the codes. Each follows the state (and the
// stored show-more modes) and writes what the user changes back to it.
QList<QWidget *> creationChoiceSections();

} // namespace tovrik
