// The yardstick of the start-up benchmark: a minimal Qt Widgets program that opens an empty
// window of the same size, writes "first frame" after its first painted frame, and ends.

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_painted)
            return;
        m_painted = true;
        // The frame reaches the screen after the paint event: report it in the next turn.
        QMetaObject::invokeMethod(
            this,
            [] {
                std::printf("first frame\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    EmptyWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.move(10, 10);
    window.resize(1280, 720);
    window.show();
    return application.exec();
}
