// Copies objects and a file to the desktop's clipboard, then starts itself a second time to paste and print them.

#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/SlideShowDataFormats.h"
#include "Lumora.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Sandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>

#include <cstdio>

namespace Lumora::Testing {
namespace {

void RunPaster()
{
    QProcess paster;
    // The loop keeps this process answering while the paster runs. On X11 the clipboard's owner
    // hands its data over on request, so a blocking wait here would leave the paster without an
    // answer.
    QEventLoop loop;
    QObject::connect(&paster, &QProcess::finished, &loop, &QEventLoop::quit);
    // The child's report goes straight to this process's own output, so one reader gets the
    // reports of both pastes in order.
    paster.setProcessChannelMode(QProcess::ForwardedChannels);
    paster.start(QApplication::applicationFilePath(), {"paste"});
    loop.exec();
}

void Copy(TSlideShow& show)
{
    AddObjects(show.Objects, "Ł G(B C)");
    show.Objects.SaveToClipBoard();
    RunPaster();

    auto data = std::make_unique<QMimeData>();
    TSlideShowObjectDataFormat objects;
    TSlideShowObjectRefDataFormat references;
    TFileDataFormat files;
    // Only the last object, G(B C), travels as a copy, while the references name all the objects.
    // What the paster prints therefore shows which format it pasted from.
    objects.SetSlideShowObject(show.Objects.Last());
    references.SetObjects(show.Objects);
    files.Files << "/Fotos/Łódź #1.jpg";
    objects.SetData(*data);
    references.SetData(*data);
    files.SetData(*data);
    QApplication::clipboard()->setMimeData(data.release());
    RunPaster();
}

void Paste(TSlideShow& show)
{
    show.Objects.AddFromClipBoard(false);
    TSlideShowObjectRefDataFormat references;
    TFileDataFormat files;
    QStringList report{Outline(show.Objects)};
    // References name objects of the copying process, so here they can be read but resolve to
    // nothing, and the count printed is 0.
    if (references.GetData(QApplication::clipboard()->mimeData()))
        report << QString("%1 live objects").arg(references.GetObjects().Count());
    files.GetData(QApplication::clipboard()->mimeData());
    std::puts((report + files.Files).join(", ").toUtf8().constData());
}

}  // namespace
}  // namespace Lumora::Testing

int main(int argc, char** argv)
{
    using namespace Lumora;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const QApplication application(argc, argv);
    Testing::StartLibrary();
    {
        // The inner block makes sure that the show and the registration are gone before ShutDown()
        // runs.
        const Testing::TRegistration registration{TDummySlideShowObject::Class()};
        TSlideShow show;
        argc > 1 ? Testing::Paste(show) : Testing::Copy(show);
    }
    ShutDown();
}
