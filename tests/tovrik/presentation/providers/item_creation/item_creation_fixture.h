/*
 * Builds the surroundings in which the item creation form is tested: a local register whose
 * timers, clock, code generator, sound and vibration are replaced by fakes the test controls.
 * SetUp() puts these overrides into one container and starts watching the form, and TearDown()
 * takes it apart in the opposite direction. Two kinds of time are in play: debounces and timeouts
 * run on fake time through advance(), while settings writes and database answers need the real
 * event loop, which settle() and the storedBecomes() helpers run.
 */
#pragma once

#include "tovrik/application/services/changelog_tracker.h"
#include "tovrik/application/use_cases/items/create_items_from_creation_state.h"
#include "tovrik/application/use_cases/items/item_use_case_providers.h"
#include "tovrik/application/use_cases/labels/create_label.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/labels/watch_item_with_labels.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/domain/entities/item_label.h"
#include "tovrik/domain/repositories/item_id_generation_repository.h"
#include "tovrik/domain/repositories/items_labels_repository.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_submission.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"
#include "tovrik/presentation/screen_register.h"

#include "foundation/fake_timers.h"
#include "support/platform/fake_platform_services.h"
#include "foundation/stream_controller.h"

#include <gtest/gtest.h>

#include <QSet>

namespace creationtest {

using namespace tovrik;
using namespace std::chrono_literals;

// The code generator: records each request and answers "<name>-<n>" for every piece at once, or,
// while held, keeps the answers until release().
class FakeCodeGenerator : public ItemIdGenerationRepository {
public:
    // The request is logged with the name as typed, while the codes use it in upper case. With the
    // name "Dri", an amount of 3 and a limit of 2, the log gets "Dri x3" and the answer is DRI-1,
    // DRI-2.
    QFuture<QStringList> generateUniqueItemIdsFromName(const QString &name, int amount) const override
    {
        requests.append(name + QStringLiteral(" x") + QString::number(amount));
        QStringList codes;
        for (int n = 1; n <= std::min(amount, limit); ++n)
            codes.append(name.toUpper() + QStringLiteral("-") + QString::number(n));
        if (!held)
            return QtFuture::makeReadyFuture(codes);
        // Shared because QPromise can only be moved, while std::function needs a callable it can
        // copy. The stored answer also keeps the promise alive, and a promise destroyed unfinished
        // would cancel its future.
        auto promise = std::make_shared<QPromise<QStringList>>();
        promise->start();
        // The codes are captured as worked out at the time of the request, so changing the limit
        // before release() does not alter answers already waiting.
        waiting.append([promise, codes] {
            promise->addResult(codes);
            promise->finish();
        });
        return promise->future();
    }
    // Random codes leave no entry in requests, which logs the name-based calls.
    QStringList generate(int amount) const override { return QStringList(amount, QStringLiteral("RND")); }

    void release()
    {
        // The list is emptied before the answers run, so a request made in reaction to an answer
        // joins a new list instead of changing the one being walked. The answers go out in the
        // order they were asked for, and held keeps its value.
        const auto all = std::exchange(waiting, {});
        for (const auto &answer : all)
            answer();
    }

    // Mutable because the repository's interface makes generating a const call, and the fake has
    // to record it all the same.
    mutable QStringList requests;
    mutable QList<std::function<void()>> waiting;
    bool held = false;
    // At most this many codes per answer (a generator that runs short).
    int limit = 1000;
};

// The register's item-label repository, with a few scripted answers: items whose lookup never
// answers, a failing creation, and a count of creating writes.
class ScriptedItemsLabels : public ItemsLabelsRepository {
public:
    explicit ScriptedItemsLabels(ItemsLabelsRepositoryPtr real) : m_real(std::move(real)) {}

    foundation::Stream<QList<ItemWithLabels>> watchItemsWithLabels(const std::optional<ItemsFilter> &filter) const override
    {
        return m_real->watchItemsWithLabels(filter);
    }
    foundation::Stream<std::optional<ItemWithLabels>> watchItemWithLabels(const QString &id) const override
    {
        // Ids in silentIds get a stream on which nothing arrives unless a test adds to the
        // controller, so a caller has to end the wait by its own timeout. Other ids go to the
        // register's repository.
        if (silentIds.contains(id))
            return silent.stream();
        return m_real->watchItemWithLabels(id);
    }
    foundation::Stream<QStringList> watchItemIds(const std::optional<ItemsFilter> &filter) const override
    {
        return m_real->watchItemIds(filter);
    }
    QFuture<QList<ItemWithLabels>> getItemsWithLabelsByIds(const QStringList &ids) const override
    {
        return m_real->getItemsWithLabelsByIds(ids);
    }
    QFuture<QList<ItemWithLabels>> itemsToItemsWithLabels(const QList<Item> &items) const override
    {
        return m_real->itemsToItemsWithLabels(items);
    }
    QFuture<QMap<QString, QList<Label>>> getTagsForItems(const QStringList &itemIds) const override
    {
        return m_real->getTagsForItems(itemIds);
    }
    foundation::Stream<QList<Label>> watchTagsForItem(const QString &itemId) const override { return m_real->watchTagsForItem(itemId); }
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> setItemTags(const QString &itemId, const QStringList &tagIds,
                                                                           const tovrik::HistoryOf<tovrik::ItemTagsChange> &history) const override
    {
        return m_real->setItemTags(itemId, tagIds, history);
    }
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit> bulkSetItemTags(const QStringList &itemIds,
                                                                               const QStringList &tagIds,
                                                                               const tovrik::HistoryOf<tovrik::ItemTagsChange> &history) const override
    {
        return m_real->bulkSetItemTags(itemIds, tagIds, history);
    }
    foundation::TaskEither<RepositoryErrorPtr, QList<Item>> createItemsWithTags(const QList<Item> &items, const QStringList &tagIds,
                                                                               const tovrik::HistoryOf<QList<Item>> &history) const override
    {
        // Counted before the failure is decided, so a refused creation adds to creatingWrites as
        // well. The count is of calls, not of items: creating three items in one call adds one.
        ++creatingWrites;
        // A null failCreation means no failure, and the call goes on to the real repository. While
        // it is set, each creation ends with that error and nothing is written.
        if (failCreation)
            return foundation::leftTask<RepositoryErrorPtr, QList<Item>>(failCreation);
        return m_real->createItemsWithTags(items, tagIds, history);
    }
    foundation::TaskEither<RepositoryErrorPtr, foundation::Unit>
    createItemLabels(const QList<QPair<QString, QStringList>> &labelIdsByItem) const override
    {
        return m_real->createItemLabels(labelIdsByItem);
    }
    QFuture<QList<ItemLabel>> getItemLabels() const override { return m_real->getItemLabels(); }

    // Consulted when the watch is requested, so an id has to be inserted before the lookup that
    // should stay silent.
    QSet<QString> silentIds;
    foundation::StreamController<std::optional<ItemWithLabels>> silent;
    RepositoryErrorPtr failCreation;
    mutable int creatingWrites = 0;

private:
    ItemsLabelsRepositoryPtr m_real;
};

// A local-only register with stored settings, fake timers and clock, the fake generator and the
// scripted item-label repository behind the duplication lookup and the creating use case.
class CreationFixture : public ::testing::Test {
protected:
    // A fixture derived from this one can pass settings that are in place before the container
    // exists. Used directly, it begins with default settings.
    explicit CreationFixture(const LocalSettings &stored = {}) : reg(stored) {}

    // Collects the overrides, builds the container from them, then starts the watchers.
    // Replacements have to be in the list before the container is made, as it receives them in its
    // constructor.
    void SetUp() override
    {
        auto overrides = reg.overrides();
        overrides.push_back(timersProvider.overrideWithValue(timers));
        overrides.push_back(clockProvider.overrideWithValue(clock));
        overrides.push_back(itemIdGenerationRepositoryProvider.overrideWithValue(generator));
        platform.vibration->vibrator = true;
        overrides.push_back(audioPlayerProvider.overrideWithValue(platform.audioPlayer));
        overrides.push_back(vibrationServiceProvider.overrideWithValue(platform.vibration));
        // Made on the first call and shared after that, so the lookup and the creating use case
        // see the same silentIds, failCreation and count. It wraps the repository the container
        // itself provides. Until one of the two providers below has been read, scripted is null,
        // and a test must read one before touching it.
        const auto scriptedOver = [this](foundation::Ref &ref) {
            if (!scripted)
                scripted = std::make_shared<ScriptedItemsLabels>(ref.watch(itemsLabelsRepositoryProvider));
            return scripted;
        };
        overrides.push_back(watchItemWithLabelsProvider.overrideWith([scriptedOver](foundation::Ref &ref) {
            return std::make_shared<const WatchItemWithLabels>(scriptedOver(ref));
        }));
        // The use case gets the same fake clock as the rest of the container, so times it takes
        // from the clock agree with the timers.
        overrides.push_back(createItemsFromCreationStateProvider.overrideWith([scriptedOver, this](foundation::Ref &ref) {
            return std::make_shared<const CreateItemsFromCreationState>(scriptedOver(ref), ref.watch(changelogTrackerProvider), clock);
        }));
        container = std::make_unique<foundation::ProviderContainer>(overrides);
        // The application's root keeps the settings record alive all the time.
        settingsWatch = container->listen(localSettingsNProvider, [](const LocalSettings &) {});
        watch();
    }
    // The watchers close first, while container and register still live, because the form stores a
    // pending change when its last watcher goes. The register is drained next, then the container
    // is destroyed, and the register closes last since the container's providers were built on it.
    void TearDown() override
    {
        watching.close();
        validationWatch.close();
        settingsWatch.close();
        // Answers still on the database's threads would otherwise reach the next test's loop
        // after this container has gone.
        reg.drain();
        container.reset();
        scripted.reset();
        reg.close();
    }

    // A view watching the form (and its validation), as the create-items form does.
    void watch()
    {
        // Each state the watcher hears of is appended to seen, in order, so a test can check what
        // came in between and not just the final state. Calling watch() again adds to the same
        // list.
        watching = container->listen(itemCreationStateProvider, [this](const ItemCreationState &s) { seen.append(s); });
        validationWatch = container->listen(itemCreationUIStateProvider, [](const ItemCreationUIStateData &) {});
    }

    ItemCreationStateNotifier &form() { return container->notifier(itemCreationStateProvider); }
    ItemCreationState state() { return container->read(itemCreationStateProvider); }
    // The stored form as the application has heard of it.
    std::optional<ItemCreationState> stored() { return container->read(localSettingsNProvider).itemCreationState; }
    // Moves fake time on and lets what it started (settings writes, database answers) finish.
    void advance(std::chrono::milliseconds duration)
    {
        // Fake time moves first and the events run afterwards. A timer set while those events are
        // handled starts from the new time, so it needs a further advance() to fire. That is why
        // tests often move on in separate steps.
        timers->advance(duration);
        testsupport::drainEvents();
    }
    // Lets the pending settings writes land.
    void settle()
    {
        // The condition is never true, so the wait runs to its full limit. That suits checks that
        // something did not happen, where there is no event to wait for.
        testsupport::processEventsUntil([] { return false; }, 50);
    }
    // Waits (in real time, for the settings' writes) until the stored form is `expected`.
    bool storedBecomes(const ItemCreationState &expected)
    {
        // Compares the complete form, so a stored form that differs in any compared field does not
        // end the wait. The result tells whether the form arrived, and callers have to check it.
        return testsupport::processEventsUntil([&] { return stored() == expected; });
    }
    bool storedNameBecomes(const QString &name)
    {
        // There may be no stored form yet, so its presence is checked before the name is read.
        return testsupport::processEventsUntil([&] { return stored() && stored()->itemDraft.name == name; });
    }
    QStringList logLines(foundation::LogLevel level)
    {
        QStringList lines;
        // Takes the messages logged at exactly this level, oldest first as the history holds them.
        // A warning is not listed when errors are asked for.
        for (const auto &record : reg.settings.logger->history())
            if (record.level == level)
                lines.append(record.message);
        return lines;
    }
    QString storeLabel(const QString &id, const QString &name, LabelType type)
    {
        Label label;
        label.id = id;
        label.name = name;
        label.type = type;
        label.iconCode = 0xE478;
        label.iconBackgroundColor = QStringLiteral("#ff5155d1");
        // The label is in the store before the id is returned, so items made next can refer to it.
        // An EXPECT is used because the ASSERT macros need a function returning void.
        EXPECT_TRUE(testsupport::await(container->read(createLabelProvider)->call(label).run()).isRight());
        return id;
    }

    // What was played and vibrated since the last call, as the sound and "<ms>ms".
    QStringList takeFeedback()
    {
        // Feedback may still be on its way through the event loop, and without draining it would
        // turn up in the next call.
        testsupport::drainEvents();
        // Sounds come first and vibrations after them, whatever order they happened in. One sound
        // followed by a 40 ms vibration gives the sound and then "40ms". Both records are cleared
        // below so the next call starts empty.
        QStringList out = platform.audioPlayer->played;
        for (const VibrationRequest &r : platform.vibration->requests)
            out << QString::number(r.duration) + "ms";
        platform.audioPlayer->played.clear();
        platform.vibration->requests.clear();
        return out;
    }

    testsupport::ScreenRegister reg;
    platformfakes::FakePlatform platform;
    std::shared_ptr<foundation::FakeClock> clock =
        std::make_shared<foundation::FakeClock>(foundation::DateTime::fromLocalParts(2026, 3, 10, 14));
    // Built on the clock declared just above, so that declaration has to stay first. Advancing the
    // timers is how tests move fake time.
    std::shared_ptr<foundation::FakeTimers> timers = std::make_shared<foundation::FakeTimers>(clock);
    std::shared_ptr<FakeCodeGenerator> generator = std::make_shared<FakeCodeGenerator>();
    // Null until a provider that uses it is first read in the container.
    std::shared_ptr<ScriptedItemsLabels> scripted;
    std::unique_ptr<foundation::ProviderContainer> container;
    foundation::ProviderSubscription watching;
    foundation::ProviderSubscription validationWatch;
    foundation::ProviderSubscription settingsWatch;
    QList<ItemCreationState> seen;
};

} // namespace creationtest
