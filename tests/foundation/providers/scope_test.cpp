/*
 * Exercises a provider container and a child container made from it with overrides. The fixtures
 * hold only recipes, while built values live in the containers, so one fixture read through two
 * containers can give two answers. A child builds for itself the overridden providers and those
 * that declare a dependency on them, directly or through others, and takes the rest from its root.
 * The tests read or listen through both sides and compare values, build counts and which container
 * holds what.
 */
#include "foundation/providers/providers.h"
#include "support/event_loop.h"

#include <gtest/gtest.h>

using namespace foundation;
using testsupport::drainEvents;

namespace {

// A root with the real rule, a scope that overrides it (the way a demo mode replaces it), and
// providers above and beside it.
struct Fixture {
    // Shared by every container that reads this fixture, so a second build in a child would show
    // up as 2.
    int sharedBuilds = 0;
    // The recipes capture this, so a fixture has to stay where it was constructed and outlive the
    // containers that run them. With nothing overridden the chain gives true, then false for
    // hasValidOrganization, "pick one" for the banner and "[pick one]" for the title.
    StateProvider<bool> syncEnabled{"syncEnabledProvider", [](Ref &) { return true; }};
    Provider<bool> hasValidOrganization{"hasValidOrganizationProvider",
                                        [this](Ref &ref) { return !ref.watch(syncEnabled); },
                                        {.dependencies = {syncEnabled}}};
    Provider<QString> banner{"bannerProvider",
                             [this](Ref &ref) { return ref.watch(hasValidOrganization) ? "ok" : "pick one"; },
                             {.dependencies = {hasValidOrganization}}};
    Provider<QString> title{"titleProvider", [this](Ref &ref) { return "[" + ref.watch(banner) + "]"; },
                            {.dependencies = {banner}}};
    // The watched value is dropped: the watch only ties this provider to syncEnabled. It does not
    // depend on hasValidOrganization, so overriding that one leaves it with the root.
    Provider<int> shared{"sharedProvider", [this](Ref &ref) { ref.watch(syncEnabled); return ++sharedBuilds; },
                         {.dependencies = {syncEnabled}}};
};

} // namespace

TEST(ScopeTest, ChildResolvesOverriddenProvidersAndTheirDependantsItself)
{
    Fixture f;
    ProviderContainer root;
    ProviderContainer tour(root, {f.hasValidOrganization.overrideWith([](Ref &) { return true; })});

    EXPECT_EQ(tour.read(f.banner), "ok");
    EXPECT_EQ(tour.read(f.title), "[ok]") << "declared transitively through banner";
    EXPECT_EQ(root.read(f.banner), "pick one");
    EXPECT_EQ(root.read(f.title), "[pick one]");

    // Whichever read runs first builds the value and the other finds it. Had the scope built its
    // own, the two sides would differ as 1 and 2.
    EXPECT_EQ(tour.read(f.shared), root.read(f.shared));
    EXPECT_EQ(f.sharedBuilds, 1) << "what depends on nothing overridden comes from the root";
}

TEST(ScopeTest, ADependantOfAnOverriddenNotifierIsBuiltInTheScope)
{
    Fixture f;
    ProviderContainer root;
    // A state provider is overridden with a factory for its notifier, not with a recipe for its
    // value. The notifier starts at false, so hasValidOrganization becomes true in the scope while
    // the root still negates its own true.
    ProviderContainer scope(root, {f.syncEnabled.overrideWith([] {
        return std::make_unique<StateController<bool>>([](Ref &) { return false; });
    })});
    EXPECT_FALSE(scope.read(f.syncEnabled));
    EXPECT_TRUE(scope.read(f.hasValidOrganization)) << "built from the scope's notifier";
    EXPECT_FALSE(root.read(f.hasValidOrganization));
}

#ifdef ORDOVA_CHECKS
// A watch the declarations do not cover would leave the watcher outside a scope that overrides
// what it watches, built from the parent's value: builds with checks stop at it.
TEST(ScopeDeathTest, AWatchOfAProviderNotDeclaredStopsTheProgram)
{
    // In this style the child process runs the test again from its start up to the death
    // statement, so the lines before it must give the same result each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Fixture f;
    const Provider<QString> status("statusProvider", [&](Ref &ref) { return ref.watch(f.banner) + (ref.watch(f.syncEnabled) ? "+" : "-"); },
                                   {.dependencies = {f.banner, f.syncEnabled}});
    // Watches hasValidOrganization but names only banner. That is enough, because banner declares
    // hasValidOrganization in turn.
    const Provider<QString> throughBanner("throughBannerProvider", [&](Ref &ref) { return ref.watch(f.hasValidOrganization) ? "y" : "n"; },
                                          {.dependencies = {f.banner}});
    const Provider<bool> undeclared("undeclaredProvider", [&](Ref &ref) { return !ref.watch(f.syncEnabled); });
    // Naming banner does not cover title: title depends on banner, and coverage runs from a
    // declared provider to its dependencies, not to its dependants. Watching a mere selection of
    // title counts as watching title.
    const Provider<bool> undeclaredSelection("undeclaredSelectionProvider",
                                             [&](Ref &ref) { return ref.watch(f.title.select([](const QString &t) { return t.isEmpty(); })); },
                                             {.dependencies = {f.banner}});
    ProviderContainer root;
    EXPECT_EQ(root.read(status), "pick one+");
    EXPECT_EQ(root.read(throughBanner), "n") << "declared through a provider it declares";
    EXPECT_DEATH(root.read(undeclared), "undeclaredProvider watches syncEnabledProvider without declaring it");
    EXPECT_DEATH(root.read(undeclaredSelection), "undeclaredSelectionProvider watches titleProvider without declaring it");

    // The replacing recipe watches banner, which undeclared never names, and still runs. The
    // banner reads "pick one" here, so isEmpty() gives false.
    ProviderContainer replaced({undeclared.overrideWith([&](Ref &ref) { return ref.watch(f.banner).isEmpty(); })});
    EXPECT_FALSE(replaced.read(undeclared)) << "an override's recipe is not held to the declarations";
}
#endif

TEST(ScopeTest, ChildDependantFollowsTheParentsValues)
{
    Fixture f;
    const StateProvider<QString> name("nameProvider", [](Ref &) { return QStringLiteral("Acme"); });
    const Provider<QString> greeting("greetingProvider",
                                     [&](Ref &ref) {
                                         return ref.watch(name) + (ref.watch(f.hasValidOrganization) ? "!" : "?");
                                     },
                                     {.dependencies = {name, f.hasValidOrganization}});
    ProviderContainer root;
    ProviderContainer scope(root, {f.hasValidOrganization.overrideWithValue(true)});
    QStringList seen;
    auto subscription = scope.listen(greeting, [&](const QString &v) { seen << v; });

    // The change goes through the root's notifier and is heard by the scope's listener before the
    // next statement, with no turn of the event loop. The first value, "Acme!", is not reported to
    // the listener, so seen holds one entry.
    root.notifier(name).setState("Beta");

    EXPECT_EQ(seen, QStringList{"Beta!"}) << "built in the scope, watching the root's name";
    EXPECT_FALSE(root.exists(greeting));
}

TEST(ScopeTest, DestroyingAScopeDisposesItsProvidersAndReleasesWhatItUsedOfTheParent)
{
    Fixture f;
    int disposed = 0;
    // Mixes a provider that stays with the root and one the scope overrides, so it is built in the
    // scope while it keeps the root's shared alive.
    const Provider<int> local("localProvider", [&](Ref &ref) {
        ref.onDispose([&] { ++disposed; });
        return ref.watch(f.shared) + (ref.watch(f.hasValidOrganization) ? 1 : 0);
    }, {.dependencies = {f.shared, f.hasValidOrganization}});
    ProviderContainer root;
    {
        ProviderContainer scope(root, {f.hasValidOrganization.overrideWithValue(true)});
        auto subscription = scope.listen(local, [](const int &) {});
        EXPECT_TRUE(root.exists(f.shared));
        EXPECT_FALSE(root.exists(local));
    }
    EXPECT_EQ(disposed, 1);
    // The scope's own provider is disposed by the time the scope is gone, but the root's shared is
    // checked only after pending events have run.
    drainEvents();
    EXPECT_FALSE(root.exists(f.shared));
}

namespace {

// Providers are constants of several source files: one may name a dependency that is constructed
// only after it (here a member declared later).
struct LateDependency {
    // Members are constructed in the order they are declared, so flag does not exist yet when this
    // list names it. Swapping the two members would leave the test passing without testing
    // anything.
    Provider<QString> label{"labelProvider", [this](Ref &ref) { return ref.watch(flag) ? "on" : "off"; },
                            {.dependencies = {flag}}};
    Provider<bool> flag{"flagProvider", [](Ref &) { return false; }};
};

} // namespace

TEST(ScopeTest, ADependencyConstructedAfterTheProviderNamingItCounts)
{
    LateDependency f;
    ProviderContainer root;
    ProviderContainer scope(root, {f.flag.overrideWithValue(true)});

    EXPECT_EQ(scope.read(f.label), "on") << "built in the scope, which overrides its dependency";
    EXPECT_EQ(root.read(f.label), "off");
}
