#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

#include <QPointer>

#include <functional>

class QScrollArea;

namespace tovrik {

// The result of a complete verification round: a panel with the counts of verified, unrecognised
// and unspecified codes (and a note when items of the round were deleted meanwhile), then the
// verified, unverified, unrecognised and unspecified entries in collapsed cards of at most 30.
// "Close" ends the round and, once it is stored, returns to the start of the stack.
class VerificationSummaryPage : public PageScaffold {
    Q_OBJECT
public:
    // `backToStart` returns to the first route; `canPop`: a route lies below to go back to.
    VerificationSummaryPage(std::function<void()> backToStart, bool canPop, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_backToStart;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_body;
};

} // namespace tovrik
