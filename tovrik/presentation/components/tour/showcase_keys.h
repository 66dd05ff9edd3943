#pragma once

#include <QList>
#include <QPointer>
#include <QString>

namespace tovrik {

class ThemedShowcase;

// A target of the feature tour: the views that show a target carry its key (ThemedShowcase), and
// the highlight host finds the target through it. Keys live for the whole process.
class ShowcaseKey {
public:
    explicit ShowcaseKey(QString debugLabel) : m_debugLabel(std::move(debugLabel)) {}
    ShowcaseKey(const ShowcaseKey &) = delete;
    ShowcaseKey &operator=(const ShowcaseKey &) = delete;

    const QString &debugLabel() const { return m_debugLabel; }
    // The view carrying this key now: the latest one that is on screen, else the latest one.
    ThemedShowcase *currentView() const;

private:
    friend class ThemedShowcase;
    void attach(ThemedShowcase *view) const;
    void detach(ThemedShowcase *view) const;

    QString m_debugLabel;
    mutable QList<QPointer<ThemedShowcase>> m_views;
};

// The five targets of the items screen's tour.
struct ShowcaseKeys {
    static const ShowcaseKey &fabButton();
    static const ShowcaseKey &searchInput();
    static const ShowcaseKey &itemCard();
    static const ShowcaseKey &moreMenu();
    static const ShowcaseKey &tourComplete();
    // In the order the tour highlights them: create, search, item, menu, the closing note.
    static QList<const ShowcaseKey *> itemsPageTourKeys();
};

} // namespace tovrik
