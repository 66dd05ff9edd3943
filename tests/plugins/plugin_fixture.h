#pragma once

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "plugins/host_plugins.h"
#include "tovrik/infrastructure/platform/platform_channel.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <exception>
#include <functional>

// An engine with every host plug-in registered, a view for them, and a data folder with the sound
// output library and one sound among its assets; the tests play the application through the
// engine's AppMessenger.
class PluginTest : public ::testing::Test {
protected:
    PluginTest()
    {
        QDir(m_data.path()).mkpath(QStringLiteral("assets/audio"));
        QFile::copy(QStringLiteral(ORDOVA_ASSETS_DIR "/audio/confirm.wav"), assetsPath() + QStringLiteral("/audio/confirm.wav"));
        QFile::link(QStringLiteral(ORDOVA_SOUND_OUTPUT), m_data.filePath(QStringLiteral("sound_output.so")));
        m_engine = std::make_unique<engine::Engine>(engine::EngineProject(m_data.path()), &m_view);
        RegisterHostPlugins(m_engine->ref());
        m_view.resize(400, 300);
    }
    ~PluginTest() override { m_engine.reset(); }

    QString assetsPath() const { return m_data.path() + QStringLiteral("/assets"); }
    engine::Engine &engine() { return *m_engine; }
    engine::EngineView &view() { return m_view; }
    engine::AppMessenger &messenger() { return m_engine->appEngine().messenger(); }
    tovrik::PlatformChannel channel(const QString &name) { return {messenger(), name}; }

    // The call's answer; a call that does not answer fails the test instead of hanging it.
    template <typename T>
    static T await(QFuture<T> future)
    {
        if (!testsupport::processEventsUntil([&] { return future.isFinished(); }, 10000)) {
            ADD_FAILURE() << "no answer";
            return T{};
        }
        return future.result();
    }
    static void await(QFuture<void> future)
    {
        if (!testsupport::processEventsUntil([&] { return future.isFinished(); }, 10000)) {
            ADD_FAILURE() << "no answer";
            return;
        }
        future.waitForFinished();
    }

    // The code of the PlatformException the call failed with; empty when it did not fail so.
    template <typename T>
    static QString failureCode(QFuture<T> future)
    {
        if (!testsupport::processEventsUntil([&] { return future.isFinished(); }, 10000))
            return QStringLiteral("no answer");
        try {
            future.waitForFinished();
        } catch (const tovrik::PlatformException &e) {
            return e.code();
        } catch (...) {
            return QStringLiteral("other failure");
        }
        return {};
    }

private:
    QTemporaryDir m_data;
    engine::EngineView m_view;
    std::unique_ptr<engine::Engine> m_engine;
};
