// Plays a show in a window of the size that its arguments give, on a real display, and prints where the window and its
// frame are once the window manager has framed it, and the work area they should keep to.

#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/RealTimeSlideShowPlayer.h"
#include "Tests/Chore/Player/Probe.h"
#include "Tests/Support/Sandbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>

namespace Lumora::Testing {
namespace {

QString Text(const QRect& rect)
{
    return QString("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

class TPeerPlayer : public TRealTimeSlideShowPlayer {
    LUMORA_CLASS(TPeerPlayer, TRealTimeSlideShowPlayer)
public:
    const TClass* PlayerWindowClass() const override { return TPlayerWindowForm::Class(); }

protected:
    void MessageLoop(TObject* sender) override
    {
        Inherited::MessageLoop(sender);
        TPlayerWindowForm& window = *PlayerWindow();
        if (!m_shown.isValid())
            m_shown.start();
        // The frame is known a little after the window is shown.
        if (window.frameGeometry() == window.geometry() && m_shown.elapsed() < 10'000)
            return;
        std::puts(QStringList{Text(window.frameGeometry()), Text(window.geometry()),
                              Text(window.screen()->availableGeometry())}
                      .join(u'|')
                      .toUtf8()
                      .constData());
        std::fflush(stdout);
        window.close();
    }

private:
    QElapsedTimer m_shown;
};

int Play(int width, int height)
{
    TSlideShow show;
    show.LogoProperties.LogoEnabled = false;
    AddProbe(show.Objects, 60'000);
    TPeerPlayer player;
    player.PlayerProperties().FullScreen = false;
    player.PlayerProperties().WindowWidth = width;
    player.PlayerProperties().WindowHeight = height;
    player.Play(show, false);
    return 0;
}

}  // namespace
}  // namespace Lumora::Testing

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    Lumora::Testing::StartLibrary();
    const QStringList arguments = QApplication::arguments();
    return Lumora::Testing::Play(arguments.value(1).toInt(), arguments.value(2).toInt());
}
