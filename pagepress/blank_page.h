#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace pagepress {

// Whether a page view asked to be built and captured again, shared between the renderer and the
// view it renders.
class RebuildRequests {
public:
    // The view took the means of asking: the renderer then waits after each capture.
    bool isListening() const { return m_listening; }
    bool isRequested() const { return m_requested; }
    void listen() { m_listening = true; }
    void request() { m_requested = true; }
    void clear() { m_requested = false; }

private:
    bool m_listening = false;
    bool m_requested = false;
};

// What a page view is built with.
class PageContext {
public:
    PageContext(QWidget *screen, std::shared_ptr<RebuildRequests> requests)
        : m_screen(screen), m_requests(std::move(requests))
    {
    }

    // The calling screen, or null.
    QWidget *screen() const { return m_screen; }

    // A function that asks the renderer to lay the page out, paint and capture it again, for a
    // view whose look changes after it was first painted (an image that finished loading). A
    // view that never takes it is captured once, without any wait.
    std::function<void()> rebuildRequester() const
    {
        m_requests->listen();
        std::weak_ptr<RebuildRequests> requests = m_requests;
        return [requests] {
            if (auto alive = requests.lock())
                alive->request();
        };
    }

private:
    QPointer<QWidget> m_screen;
    std::shared_ptr<RebuildRequests> m_requests;
};

// The base of every page view: one page of a document, drawn by the view its subclass builds.
// Views are stateless; the renderer builds the content of each page when it renders it and drops
// it once the page's image is taken.
class BlankPage {
public:
    virtual ~BlankPage() = default;

    // The view of the whole page. It is laid out at its size hint, but no larger than the capture
    // area, and painted from its top left corner.
    virtual std::unique_ptr<QWidget> createPageContent(const PageContext &context) const = 0;
};

using BlankPagePtr = std::shared_ptr<const BlankPage>;

} // namespace pagepress
