#pragma once

#include <functional>
#include <memory>

namespace tovrik {

class AppLocale;

// Keeps track of which languages' texts are loaded. English is always loaded. The Czech texts
// are compiled in but start unloaded; the first request runs one loading step on the owner's
// event loop and every request made meanwhile waits for that same step. Once loaded they stay
// loaded. Used on the user-interface thread; the state is guarded all the same.
class TranslationsLoader {
public:
    TranslationsLoader();
    ~TranslationsLoader();
    TranslationsLoader(const TranslationsLoader &) = delete;
    TranslationsLoader &operator=(const TranslationsLoader &) = delete;

    // The loader of this run of the program.
    static TranslationsLoader &shared();

    // Calls `done` once the texts of `locale` are loaded: at once when they are, else when the
    // shared loading step completes (on the thread of the application object).
    void whenLoaded(AppLocale locale, std::function<void()> done);

    bool isLoaded(AppLocale locale) const;

    // How many loading steps have run.
    int loadCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace tovrik
