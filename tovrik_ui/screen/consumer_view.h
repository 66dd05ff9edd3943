#pragma once

#include "foundation/providers/provider_container.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace tovrik_ui {

class ConsumerView;
class CustomColorScheme;

// What a consumer view's build reaches providers through. watch() subscribes the view: when the
// value changes the view builds again (once, on the next event-loop pass, however many values
// changed). The subscriptions of one build live until the next build or until the view goes.
class ViewRef {
public:
    ~ViewRef();

    template <typename V>
    V watch(const foundation::ProviderOf<V> &provider)
    {
        m_subscriptions.push_back(container().listen(provider, [this](const V &) { markNeedsBuild(); },
                                                     foundation::ListenOptions{false, [this](const foundation::StreamError &) { markNeedsBuild(); }}));
        return container().read(provider);
    }
    // One part of a value: the view builds again only when that part changes.
    template <typename V, typename U>
    U watch(const foundation::Selection<V, U> &selection)
    {
        m_subscriptions.push_back(container().listen(selection, [this](const U &) { markNeedsBuild(); },
                                                     foundation::ListenOptions{false, [this](const foundation::StreamError &) { markNeedsBuild(); }}));
        return selection.selector(container().read(*selection.provider));
    }
    // The value without subscribing (for callbacks: read the newest value when they run).
    template <typename V>
    V read(const foundation::ProviderOf<V> &provider)
    {
        return container().read(provider);
    }
    template <typename N, typename T>
    N &notifier(const foundation::NotifierProvider<N, T> &provider)
    {
        return container().notifier(provider);
    }
    // Calls `onChange` with each new value (flash bars, navigation) without building again.
    template <typename V>
    void listen(const foundation::ProviderOf<V> &provider, foundation::ListenerCallback<V> onChange, foundation::ListenOptions options = {})
    {
        m_subscriptions.push_back(container().listen(provider, std::move(onChange), std::move(options)));
    }
    template <typename V, typename U>
    void listen(const foundation::Selection<V, U> &selection, foundation::ListenerCallback<U> onChange, foundation::ListenOptions options = {})
    {
        m_subscriptions.push_back(container().listen(selection, std::move(onChange), std::move(options)));
    }

    // The colour scheme of the view's tree; the view builds again when the tree shows another.
    // For colours a build hands on as values (a chart's bars): a repaint does not change those.
    const CustomColorScheme &scheme();

    foundation::ProviderContainer &container() const;
    // The view being built (the context for flash bars and dialogs).
    QWidget *view() const;

private:
    friend class ConsumerView;
    explicit ViewRef(ConsumerView &view) : m_view(view) {}
    void markNeedsBuild();

    ConsumerView &m_view;
    std::vector<foundation::ProviderSubscription> m_subscriptions;
    std::vector<QMetaObject::Connection> m_schemeWatch;
};

// A part of a screen that depends on providers: it runs its build with a ViewRef and shows the
// widget the build answers. When a watched value changes, only this view builds again (its
// previous content is replaced); nested consumer views build on their own. Keep each one around
// the smallest part that shows the value, so that a change rebuilds little and keeps the state
// (focus, scrolling, typed text) of the rest. The first build runs when the view is first shown
// or measured; the view finds its container through its ancestors (ProviderScope). A build that
// throws shows nothing and reports the failure (FailurePresenter).
class ConsumerView : public QWidget {
    Q_OBJECT
public:
    using Build = std::function<QWidget *(ViewRef &ref)>;

    explicit ConsumerView(Build build, QWidget *parent = nullptr);
    ~ConsumerView() override;

    // A binding of `host` itself (a widget that shows provider values in place, keeping its own
    // state): `bind` runs once the host is first shown, in the host's provider scope; what it
    // listens to stays subscribed while the host lives, and a change of what it watches runs it
    // again. The binding is a view of no size inside the host.
    static ConsumerView *bind(QWidget *host, std::function<void(ViewRef &ref)> bind);

    // The widget of the last build (built now if it has not been yet).
    QWidget *content();
    int buildCount() const { return m_buildCount; }
    // Builds again now.
    void rebuild();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ViewRef;
    void ensureBuilt() const;
    void markNeedsBuild();

    Build m_build;
    std::unique_ptr<ViewRef> m_ref;
    QWidget *m_content = nullptr;
    bool m_pending = false;
    int m_buildCount = 0;
};

} // namespace tovrik_ui
