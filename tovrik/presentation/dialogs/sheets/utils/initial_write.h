#pragma once

#include "foundation/providers/provider_container.h"

#include <functional>
#include <memory>

namespace tovrik_ui {
class ViewRef;
}

namespace tovrik {

// A page's write of its starting values into its states: never during a build, but in a task
// of zero delay after the first build of the view that calls it (once per page, however often
// that view builds again). The task is dropped when the view goes first.
//   InitialWrite initial([count](auto &c) { c.notifier(countProvider).setInitial(count); });
//   ... in the content builder: initial.schedule(ref);
class InitialWrite {
public:
    explicit InitialWrite(std::function<void(foundation::ProviderContainer &)> write);

    void schedule(tovrik_ui::ViewRef &ref) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace tovrik
