/*
 * Holds the settings record in a box that init() has to open before the record can be read,
 * changed or watched, since those calls go through box(), which throws until then. Opening
 * includes a trial read, and recoveryFor() sorts a failure into replacing the contents or passing
 * the failure on. Later reads, changes and watches decode the stored value through recordOf(), so
 * a missing record looks the same to each of them.
 */
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include "tovrik/infrastructure/local_storage/box_errors.h"

#include "foundation/checks.h"
#include "foundation/futures.h"

namespace tovrik {

namespace {

// An absent value and a stored null both give a default record, so callers need no separate case
// for a first start.
LocalSettings recordOf(const std::optional<BoxValue> &value)
{
    if (!value || value->isNull())
        return LocalSettings{};
    return value->toObject<LocalSettings>();
}

} // namespace

LocalSettingsService::LocalSettingsService(std::shared_ptr<BoxStore> store, foundation::LoggerPtr logger)
    : m_store(std::move(store)), m_logger(std::move(logger))
{
}

// The first matching handler wins, so BoxError stays below the narrower cases. A refusal by the
// file system must not count as damage, or a readable file would be set aside.
LocalSettingsService::Recovery LocalSettingsService::recoveryFor(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BoxUnknownTypeError &) {
        return Recovery::reset;
    } catch (const BoxTypeConversionError &) {
        return Recovery::reset;
    } catch (const BoxIoError &) {
        return Recovery::passOn;
    } catch (const BoxError &) {
        // A damaged or cut-off file: start afresh rather than not at all.
        return Recovery::resetWithWarning;
    } catch (...) {
        return Recovery::passOn;
    }
}

void LocalSettingsService::openAndRead()
{
    BoxPtr box = m_store->openBox(kBoxName);
    // The result is dropped on purpose: decoding here makes an unreadable record fail init()
    // instead of a later getSettings().
    recordOf(box->get(kSettingsKey));
    // Assigned last, so a failed decode leaves m_box null for the recovery that follows.
    m_box = std::move(box);
}

void LocalSettingsService::reset(const std::exception_ptr &failure, bool warn)
{
    // Also closes the box when it opened but held a record that could not be read. The file is
    // the user's (a session, drafts): it is kept, not deleted.
    m_keptAside = m_store->setBoxAside(kBoxName);
    if (warn && m_logger) {
        QString reason;
        // An exception_ptr gives no direct access to its message, so it is rethrown to read
        // what().
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            reason = QString::fromUtf8(e.what());
        }
        if (!m_keptAside.isEmpty())
            reason += QStringLiteral(" (kept as %1)").arg(m_keptAside);
        m_logger->warning(QStringLiteral("LocalSettingsService.init: The settings box could not be read and was reset: ") +
                          reason);
    }
    m_box = m_store->openBox(kBoxName);
    // Set only once the new box is open; if opening throws, no reset is announced.
    m_wasReset = true;
    m_resetUntold = true;
}

QFuture<void> LocalSettingsService::init()
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::init");
    // The outer handler receives both the failures rethrown as passOn and whatever reset() itself
    // throws, so callers get them through the future.
    try {
        try {
            openAndRead();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            const Recovery recovery = recoveryFor(failure);
            if (recovery == Recovery::passOn)
                throw;
            reset(failure, recovery == Recovery::resetWithWarning);
        }
    } catch (...) {
        m_box.reset();
        return foundation::failedFuture<void>(std::current_exception());
    }
    return QtFuture::makeReadyFuture();
}

const BoxPtr &LocalSettingsService::box() const
{
    if (!m_box)
        throw std::logic_error("LocalSettingsService used before init() completed");
    return m_box;
}

LocalSettings LocalSettingsService::getSettings() const
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::getSettings");
    return recordOf(box()->get(kSettingsKey));
}

QFuture<void> LocalSettingsService::updateSettings(const LocalSettings &settings)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::updateSettings");
    // Ignores the current record and always answers one, so it takes its turn behind earlier
    // changes; the bool is dropped.
    return modifySettings([settings](const LocalSettings &) { return std::optional<LocalSettings>(settings); })
        .then(QtFuture::Launch::Sync, [](bool) {});
}

QFuture<bool> LocalSettingsService::modifySettings(
    std::function<std::optional<LocalSettings>(const LocalSettings &)> change)
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::modifySettings");
    // The record is decoded inside the callback, when the change's turn comes, so it includes what
    // earlier changes stored.
    return box()->update(kSettingsKey, [change](const std::optional<BoxValue> &current) -> std::optional<BoxValue> {
        std::optional<LocalSettings> next = change(recordOf(current));
        if (!next)
            return std::nullopt;
        return BoxValue::object(std::move(*next));
    });
}

foundation::Stream<BoxSaveFailure> LocalSettingsService::watchSaveFailures() const
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::watchSaveFailures");
    return box()->saveFailures();
}

foundation::Stream<LocalSettings> LocalSettingsService::watchSettings() const
{
    ORDOVA_ASSERT_MAIN_THREAD("LocalSettingsService::watchSettings");
    // The callbacks hold their own box pointer, not `this`, so the stream does not depend on the
    // service's lifetime.
    BoxPtr box = this->box();
    return foundation::Stream<LocalSettings>([box](const foundation::StreamSink<LocalSettings> &sink) {
        sink.add(recordOf(box->get(kSettingsKey)));
        // Read anew at each change, on the box's thread, rather than taken from the event.
        foundation::Subscription events = box->watch(kSettingsKey).listen(
            nullptr, [box, sink](const BoxEvent &) { sink.add(recordOf(box->get(kSettingsKey))); },
            [sink](const foundation::StreamError &error) {
                sink.addError(error);
                sink.close();
            },
            [sink] { sink.close(); });
        // Cancelling the outer stream has to cancel the inner subscription too, or the box would
        // go on feeding the sink.
        return std::function<void()>([events] { events.cancel(); });
    });
}

} // namespace tovrik
