/*
 * Lets a test run code that depends on tovrik::PlatformServices without a real device. The test
 * makes a FakePlatform, hands services() to the code under test and keeps the typed pointers: it
 * sets public fields before a call and reads the recorded ones afterwards. Both sides share the
 * same objects, so a changed field counts from the next call on. Connectivity and file drops also
 * push events, which the test triggers through change() and drop(). Nothing here locks, so a test
 * should use a fake from one thread at a time.
 */
#pragma once

#include "tovrik/application/platform_services.h"

#include "foundation/futures.h"
#include "foundation/stream_controller.h"

#include <QFuture>
#include <QMap>

#include <memory>
#include <optional>

// In-memory stand-ins of the platform's services: each records what it was asked and answers what
// the test set up, at once.
namespace platformfakes {

// The future is already finished when the caller gets it, so a test need not wait for it.
inline QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

class FakeAudioPlayer final : public tovrik::AudioPlayer {
public:
    QFuture<void> playAsset(const QString &relativePath) override
    {
        played.append(relativePath);
        return done();
    }
    // In call order, with repeats kept.
    QStringList played;
};

class FakeVibrationService final : public tovrik::VibrationService {
public:
    QFuture<bool> hasVibrator() override { return QtFuture::makeReadyFuture(vibrator); }
    // Records the request whatever `vibrator` says, so a test can notice code that vibrates
    // without heeding hasVibrator.
    QFuture<void> vibrate(const tovrik::VibrationRequest &request) override
    {
        requests.append(request);
        return done();
    }
    // False by default: a test of code that asks hasVibrator first has to set it to see any
    // request.
    bool vibrator = false;
    QList<tovrik::VibrationRequest> requests;
};

class FakeConnectivity final : public tovrik::Connectivity {
public:
    QFuture<QList<tovrik::ConnectivityResult>> checkConnectivity() override { return QtFuture::makeReadyFuture(current); }
    foundation::Stream<QList<tovrik::ConnectivityResult>> onConnectivityChanged() override { return changes.stream(); }
    // Sets the connection and reports the change.
    void change(QList<tovrik::ConnectivityResult> results)
    {
        // Stored before the event goes out, so a listener that calls checkConnectivity in response
        // gets the new connection.
        current = results;
        changes.add(results);
    }
    // Assigning this directly changes what checkConnectivity answers without sending an event;
    // change() does both.
    QList<tovrik::ConnectivityResult> current{tovrik::ConnectivityResult::wifi};
    foundation::StreamController<QList<tovrik::ConnectivityResult>> changes;
};

class FakeClipboard final : public tovrik::Clipboard {
public:
    QFuture<void> setText(const QString &t) override
    {
        text = t;
        return done();
    }
    QFuture<std::optional<QString>> getText() override { return QtFuture::makeReadyFuture(text); }
    // Empty until a text is set, by setText or by the test. Setting an empty string still counts
    // as a text, not as nothing.
    std::optional<QString> text;
};

class FakeUrlLauncher final : public tovrik::UrlLauncher {
public:
    QFuture<bool> canLaunch(const QUrl &) override { return QtFuture::makeReadyFuture(launchable); }
    QFuture<bool> launch(const QUrl &url) override
    {
        // Only addresses that were really opened are kept; a refused launch answers false and
        // leaves no trace in `launched`.
        if (launchable)
            launched.append(url);
        return QtFuture::makeReadyFuture(launchable);
    }
    // Steers canLaunch and launch together, so the two cannot disagree.
    bool launchable = true;
    QList<QUrl> launched;
};

class FakeFileSaver final : public tovrik::FileSaver {
public:
    struct Saved {
        QString name;
        // Only the first extension of the file type is kept: a type with "csv" and "txt" is
        // recorded as "csv", one without extensions as an empty string.
        QByteArray bytes;
        QString extension;
        QString mimeType;
        QString typeName;
    };
    QFuture<std::optional<QString>> saveFile(const QString &name, const QByteArray &bytes, const tovrik::FileType &type,
                                             const QString &mimeType) override
    {
        // Recorded before the outcome is chosen, so failed and cancelled saves appear in `saved`
        // too. A set `failure` applies to each later call until the test clears it.
        saved.append({name, bytes, type.extensions.value(0), mimeType, type.name});
        if (failure)
            return foundation::failedFuture<std::optional<QString>>(failure);
        return QtFuture::makeReadyFuture(answer);
    }
    // What the dialog answers: none is a cancelled dialog.
    std::optional<QString> answer;
    // The file was not written (answered in place of `answer`).
    std::exception_ptr failure;
    QList<Saved> saved;
};

class FakeFilePicker final : public tovrik::FilePicker {
public:
    QFuture<std::optional<tovrik::PickedFile>> pickFile(const tovrik::FileType &type, bool withData) override
    {
        offeredExtensions = type.extensions;
        offeredTypeName = type.name;
        askedWithData = withData;
        // Works on a copy, so dropping the bytes for a pick without data leaves `picked` whole and
        // a later pick with data still gets them.
        std::optional<tovrik::PickedFile> answer = picked;
        if (answer && !withData)
            answer->bytes.reset();
        return QtFuture::makeReadyFuture(answer);
    }
    QFuture<std::optional<QString>> saveLocation(const QString &, const tovrik::FileType &) override
    {
        return QtFuture::makeReadyFuture(saveAnswer);
    }
    // While this is unset, a pick answers that no file was chosen.
    std::optional<tovrik::PickedFile> picked;
    std::optional<QString> saveAnswer;
    // Unset until the first pick, which tells "never asked" apart from "asked without the bytes".
    std::optional<bool> askedWithData; // whether the last pick asked for the bytes
    QStringList offeredExtensions;     // of the last file dialog
    QString offeredTypeName;
};

class FakeFileDrops final : public tovrik::FileDrops {
public:
    foundation::Stream<tovrik::FileDropEvent> events() override { return controller.stream(); }
    void drop(const QStringList &paths, QPointF position = {})
    {
        // Sends only the dropped kind; a test that needs another kind adds the event to
        // `controller` itself.
        controller.add({tovrik::FileDropEvent::Kind::dropped, position, paths});
    }
    foundation::StreamController<tovrik::FileDropEvent> controller;
};

class FakeShare final : public tovrik::Share {
public:
    struct Shared {
        QStringList paths;
        QString subject;
        QString typeName;
    };
    QFuture<tovrik::ShareResultStatus> shareFiles(const QStringList &paths, const QString &subject, const QString &typeName) override
    {
        // Recorded even when the share then fails; `failure` takes precedence over `answer`.
        shared.append({paths, subject, typeName});
        if (failure)
            return foundation::failedFuture<tovrik::ShareResultStatus>(failure);
        return QtFuture::makeReadyFuture(answer);
    }
    tovrik::ShareResultStatus answer = tovrik::ShareResultStatus::success;
    std::exception_ptr failure;
    QList<Shared> shared;
};

class FakePermissions final : public tovrik::Permissions {
public:
    QFuture<tovrik::PermissionStatus> status(tovrik::Permission p) override
    {
        // A permission missing from `statuses` counts as granted, so a test lists only those that
        // should differ.
        return QtFuture::makeReadyFuture(statuses.value(p, tovrik::PermissionStatus::granted));
    }
    QFuture<QMap<tovrik::Permission, tovrik::PermissionStatus>> request(const QList<tovrik::Permission> &ps) override
    {
        // Asking changes nothing: the answer holds what status() would give for each permission.
        // With one of two requested permissions mapped to a refusal, the map holds that refusal
        // and one granted. A permission requested twice appears once.
        QMap<tovrik::Permission, tovrik::PermissionStatus> answer;
        for (tovrik::Permission p : ps)
            answer.insert(p, statuses.value(p, tovrik::PermissionStatus::granted));
        return QtFuture::makeReadyFuture(answer);
    }
    QFuture<bool> openAppSettings() override
    {
        ++settingsOpened;
        return QtFuture::makeReadyFuture(true);
    }
    QMap<tovrik::Permission, tovrik::PermissionStatus> statuses;
    int settingsOpened = 0;
};

// One fake of each service, kept typed for the test's set-up and checks.
struct FakePlatform {
    std::shared_ptr<FakeAudioPlayer> audioPlayer = std::make_shared<FakeAudioPlayer>();
    std::shared_ptr<FakeVibrationService> vibration = std::make_shared<FakeVibrationService>();
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeUrlLauncher> urlLauncher = std::make_shared<FakeUrlLauncher>();
    std::shared_ptr<FakeFileSaver> fileSaver = std::make_shared<FakeFileSaver>();
    std::shared_ptr<FakeFilePicker> filePicker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeFileDrops> fileDrops = std::make_shared<FakeFileDrops>();
    std::shared_ptr<FakeShare> share = std::make_shared<FakeShare>();
    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>();

    // Hands out the same objects the fields point to, not copies of the fakes. The list is
    // positional, so its order must follow that of PlatformServices.
    tovrik::PlatformServices services() const
    {
        return {audioPlayer, vibration, connectivity, clipboard, urlLauncher, fileSaver, filePicker, fileDrops, share, permissions};
    }
};

} // namespace platformfakes
