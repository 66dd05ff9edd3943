/*
 * Puts a page's first state write off to the event loop and lets it through once.
 */
#include "tovrik/presentation/dialogs/sheets/utils/initial_write.h"

#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>
#include <QTimer>

namespace tovrik {

// Shared by pointer, so that the const schedule can set the flag and copies of an InitialWrite see
// it.
struct InitialWrite::Shared {
    std::function<void(foundation::ProviderContainer &)> write;
    bool scheduled = false;
};

InitialWrite::InitialWrite(std::function<void(foundation::ProviderContainer &)> write)
    : m_shared(std::make_shared<Shared>(Shared{std::move(write), false}))
{
}

void InitialWrite::schedule(tovrik_ui::ViewRef &ref) const
{
    if (m_shared->scheduled)
        return;
    m_shared->scheduled = true;
    QWidget *view = ref.view();
    // The view is the timer's context object, so the raw pointer is used only while the view
    // exists.
    QTimer::singleShot(0, view, [view, shared = m_shared] {
        if (shared->write)
            shared->write(tovrik_ui::ProviderScope::of(view));
    });
}

} // namespace tovrik
