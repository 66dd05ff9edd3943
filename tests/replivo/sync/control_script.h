/*
 * Replaces the SQL function `powersync_control` on a connection with one that notes its two
 * arguments and then answers them. A call is recorded first, then offered to `script`, and goes on
 * to the built-in engine when no script is set or the script returns nothing. Tests read the
 * record through `calls()` or `operations()`, even while another thread runs SQL, because the list
 * is guarded by a mutex.
 */
#pragma once

#include "sync_extension/sync_engine.h"

#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Takes the place of powersync_control on one connection: records every call and answers from
// `script` when it has an answer for the call, else from a real engine.
struct ControlScript {
    // (operation, payload) to an answer, or nothing to let the engine answer.
    std::function<std::optional<std::string>(const std::string &operation, const std::string &payload)> script;

    std::vector<std::pair<std::string, std::string>> calls() const
    {
        std::lock_guard lock(mutex);
        return recorded;
    }
    std::vector<std::string> operations() const
    {
        std::vector<std::string> names;
        for (const auto &call : calls())
            names.push_back(call.first);
        return names;
    }

    // SQLite keeps the bare `this` pointer and no destructor callback, so the object must stay
    // alive and in place for as long as the connection may call the function.
    void install(sqlite3 *db)
    {
        sqlite3_create_function_v2(db, "powersync_control", 2, SQLITE_UTF8, this, &ControlScript::call, nullptr, nullptr, nullptr);
    }

private:
    static void call(sqlite3_context *context, int, sqlite3_value **argv)
    {
        auto self = static_cast<ControlScript *>(sqlite3_user_data(context));
        // NULL and zero-length values give a null pointer here and become an empty string; the
        // explicit length keeps zero bytes inside binary payloads.
        auto text = [](sqlite3_value *value) {
            auto bytes = static_cast<const char *>(sqlite3_value_blob(value));
            return bytes ? std::string(bytes, size_t(sqlite3_value_bytes(value))) : std::string();
        };
        const std::string operation = text(argv[0]);
        const std::string payload = text(argv[1]);
        std::optional<std::string> answer;
        {
            std::lock_guard lock(self->mutex);
            self->recorded.emplace_back(operation, payload);
        }
        // Runs after the lock is released, so a script may itself call `calls()` or `operations()`
        // without deadlocking.
        if (self->script)
            answer = self->script(operation, payload);
        try {
            // The engine gets the original SQL value, not the string copy, so it can still tell
            // text from a blob.
            if (!answer)
                answer = self->engine.control(sqlite3_context_db_handle(context), operation, argv[1]);
            // `answer` is a local, so SQLite must take its own copy of the text.
            sqlite3_result_text(context, answer->data(), int(answer->size()), SQLITE_TRANSIENT);
        } catch (const std::exception &error) {
            sqlite3_result_error(context, error.what(), -1);
        }
    }

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> recorded;
    sync_extension::SyncEngine engine;
};
