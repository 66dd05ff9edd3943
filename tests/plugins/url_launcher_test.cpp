/*
 * Points QDesktopServices at a recording object and passes a table of URLs through the launcher.
 * For each one, the answers of canLaunch() and launch() and the list of URLs really opened have to
 * agree.
 */
#include "plugin_fixture.h"

#include "tovrik/infrastructure/platform/channel_url_launcher.h"

#include <QDesktopServices>

namespace {

// Stands in for the desktop's browser and mail program: records what it was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay a slot
    // taking one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The schemes expected to be refused get a handler as well, so a URL opened by mistake is recorded
// here instead of reaching the real desktop.
const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                            QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("ftp"),
                            QStringLiteral("ordova")};

} // namespace

TEST_F(PluginTest, OnlyWebPagesAndEmailsAreOpened)
{
    OpenedUrls desktop;
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");

    tovrik::ChannelUrlLauncher launcher(messenger());
    // The last two cases have an accepted scheme but nothing behind it, so the scheme alone must
    // not decide.
    const struct {
        const char *url;
        bool opens;
    } cases[] = {
        {"https://ordova.example/docs", true},
        {"http://ordova.example/privacy?lang=cs", true},
        {"mailto:support@ordova.example?subject=Account%20Deletion%20Request&body=I%20would%20like", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://ordova.example/file", false},
        {"ordova://open/item", false},
        {"https://", false},
        {"mailto:", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(await(launcher.canLaunch(url)), c.opens);
        desktop.opened.clear();
        EXPECT_EQ(await(launcher.launch(url)), c.opens);
        EXPECT_EQ(desktop.opened, c.opens ? QList<QUrl>{url} : QList<QUrl>{});
    }

    // The handlers apply to the whole process and would otherwise carry over into later tests.
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

#include "url_launcher_test.moc"
