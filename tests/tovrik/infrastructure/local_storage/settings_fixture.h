#pragma once

#include "tovrik/infrastructure/local_storage/adapters/box_adapter_registrar.h"
#include "tovrik/infrastructure/local_storage/box_file.h"
#include "tovrik/infrastructure/local_storage/local_settings_service.h"

#include "support/event_loop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

// A settings store in a temporary folder with the settings adapters registered, a quiet logger,
// and helpers to lay down box files byte by byte.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture()
    {
        store->init(dir.path());
        tovrik::BoxAdapterRegistrar::registerAdapters(*store);
        foundation::LoggerSettings quiet;
        quiet.useConsoleLogs = false;
        logger = std::make_shared<foundation::Logger>(quiet);
    }

    std::shared_ptr<tovrik::LocalSettingsService> initializedService()
    {
        auto service = std::make_shared<tovrik::LocalSettingsService>(store, logger);
        testsupport::await(service->init());
        return service;
    }

    QString boxPath() const { return store->boxPath(tovrik::LocalSettingsService::kBoxName); }

    // A box file whose entry "settings" holds the tagged value `valueBytes`, checksum and all.
    void writeSettingsValue(const QByteArray &valueBytes) const
    {
        QByteArray payload;
        payload.append(char(8));
        payload.append("settings");
        payload.append(valueBytes);
        QByteArray file = tovrik::box_file::header();
        char word[4];
        qToLittleEndian(static_cast<quint32>(payload.size()), word);
        file.append(word, 4);
        file.append(payload);
        qToLittleEndian(tovrik::box_file::crc32(payload), word);
        file.append(word, 4);
        writeFile(file);
    }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(boxPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        QFile file(boxPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // "<key>: <message>" of every kept record, then the history is cleared.
    QStringList takeLines()
    {
        QStringList out;
        for (const auto &r : logger->history())
            out << r.key + ": " + r.message;
        logger->clearHistory();
        return out;
    }

    // Every value a listener on `stream` receives, on a context owned by the fixture.
    template <typename T>
    std::shared_ptr<QList<T>> collect(const foundation::Stream<T> &stream)
    {
        auto values = std::make_shared<QList<T>>();
        subscriptions.append(stream.listen(&context, [values](const T &value) { values->append(value); }));
        return values;
    }

    QTemporaryDir dir;
    std::shared_ptr<tovrik::BoxStore> store = std::make_shared<tovrik::BoxStore>();
    foundation::LoggerPtr logger;
    QObject context;
    QList<foundation::Subscription> subscriptions;
};
