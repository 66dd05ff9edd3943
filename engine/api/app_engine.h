#pragma once

// The one header through which the application library sees the engine that runs it. It holds
// only values and abstract interfaces, so the application links no engine code: the engine
// implements these interfaces and hands them to the application's entry point.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <type_traits>
#include <variant>
#include <vector>

class QObject;
class QWidget;

namespace engine {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<QString, Value>;

// One value of a channel message: null, a flag, a 64-bit integer, a double, text, bytes, a list
// or a map with text keys. Values compare by type and content.
class Value {
public:
    enum class Type { null, boolean, integer, real, text, bytes, list, map };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : m_data(flag) {}
    template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    Value(I integer) : m_data(static_cast<std::int64_t>(integer))
    {
    }
    Value(double real) : m_data(real) {}
    Value(const QString &text) : m_data(text) {}
    Value(const char *utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(const QByteArray &bytes) : m_data(bytes) {}
    Value(ValueList list) : m_data(std::move(list)) {}
    // A list of texts.
    Value(const QStringList &texts) : m_data(ValueList(texts.cbegin(), texts.cend())) {}
    Value(ValueMap map) : m_data(std::move(map)) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::null; }

    // The content when the value has that type; none otherwise.
    const bool *asBool() const { return std::get_if<bool>(&m_data); }
    const std::int64_t *asInt() const { return std::get_if<std::int64_t>(&m_data); }
    const double *asDouble() const { return std::get_if<double>(&m_data); }
    const QString *asText() const { return std::get_if<QString>(&m_data); }
    const QByteArray *asBytes() const { return std::get_if<QByteArray>(&m_data); }
    const ValueList *asList() const { return std::get_if<ValueList>(&m_data); }
    const ValueMap *asMap() const { return std::get_if<ValueMap>(&m_data); }

    // The entry `key` of a map; null when the value is no map or has no such entry.
    const Value &operator[](const QString &key) const
    {
        static const Value none;
        if (const ValueMap *map = asMap()) {
            const auto it = map->find(key);
            if (it != map->end())
                return it->second;
        }
        return none;
    }

    bool operator==(const Value &other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, QString, QByteArray, ValueList, ValueMap> m_data;
};

// One call of a method on a channel.
struct MethodCall {
    QString method;
    Value arguments;
};

// The one answer to a method call: a value, an error (code, message and details), or "not
// implemented" when nobody on the other side handles the channel or the method.
struct MethodReply {
    enum class Kind { success, error, notImplemented };

    Kind kind = Kind::notImplemented;
    Value result;
    QString errorCode;
    QString errorMessage;
    Value errorDetails;

    static MethodReply success(Value result = {}) { return {Kind::success, std::move(result), {}, {}, {}}; }
    static MethodReply error(QString code, QString message = {}, Value details = {})
    {
        return {Kind::error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodReply notImplemented() { return {}; }
};

using ReplyCallback = std::function<void(const MethodReply &reply)>;
// A handler answers each call exactly once through `reply`, at once or later, on any thread.
using MethodCallHandler = std::function<void(const MethodCall &call, ReplyCallback reply)>;
// Receives failures of the application's code that nothing caught: exceptions escaping event
// delivery, channel handlers and reply callbacks. `context` says where it happened.
using ErrorHook = std::function<void(std::exception_ptr error, const QString &context)>;

// The named message channels between the application and the native plug-ins. Every call gets
// exactly one reply, delivered on the main thread after the call returned.
class AppMessenger {
public:
    virtual ~AppMessenger() = default;
    // Calls a method of the plug-in serving `channel`. `onReply` is dropped, not run, when
    // `context` (optional) is destroyed before the reply arrives.
    virtual void invokeMethod(const QString &channel, const MethodCall &call, QObject *context,
                              ReplyCallback onReply) = 0;
    // Answers the calls that plug-ins make on `channel` (events such as dropped files); an empty
    // handler removes it, and calls then answer "not implemented". Called on the main thread.
    virtual void setMethodCallHandler(const QString &channel, MethodCallHandler handler) = 0;
};

// The engine's view inside the host's window.
class AppView {
public:
    virtual ~AppView() = default;
    // The view widget: the root fills it; dialogs may use its window as their parent.
    virtual QWidget *widget() = 0;
    // Hands the application's root widget over (the root-ready report): the view takes it,
    // replacing an earlier root, and the host shows the window.
    virtual void setRoot(QWidget *root) = 0;
    // Runs `callback` once on the main thread after the view's first painted frame (at once,
    // queued, when that frame was already painted).
    virtual void onFirstFrame(std::function<void()> callback) = 0;
};

// What the engine offers the application it runs. It stays valid for the whole process; once the
// engine has shut down, calls through it do nothing.
class AppEngine {
public:
    virtual ~AppEngine() = default;
    virtual AppMessenger &messenger() = 0;
    virtual AppView &view() = 0;
    // The folder of the application's assets ("data/assets" beside the program).
    virtual QString assetsPath() const = 0;
    // The command-line arguments after the program's name.
    virtual QStringList entryPointArguments() const = 0;
    // Installs the application's error hook (replacing an earlier one). Without one, the engine
    // writes each uncaught failure to standard error.
    virtual void setErrorHook(ErrorHook hook) = 0;
    // The application cannot go on (its start-up failed after the entry point returned): the
    // host ends the process with exit code 1 and this reason.
    virtual void reportFatalError(const QString &reason) = 0;
};

// The application library's one exported function. It answers 0 when the application has
// started (its root may follow later); otherwise it answers non-zero, after reporting the reason
// with reportFatalError or by throwing.
using AppEntryPoint = int (*)(AppEngine *engine);
inline constexpr const char *kAppEntryPointName = "ordova_app_main";

} // namespace engine
