/*
 * Gives the process an environment of its own and starts the library in it. The variables must be
 * set before the QApplication is built, because Qt picks its platform then, and the library starts
 * last. Shutdown runs in the destructor's body, while the application and the temporary home still
 * exist, as members are destroyed after it.
 */
#include "Tests/Support/Sandbox.h"

#include "Chore/Core/ApplicationName.h"
#include "Lumora.h"

#include <QDir>
#include <QLocale>

namespace Lumora::Testing {

namespace {

class TTestApplicationInfo : public IApplicationInfo {
public:
    QString ProgramName() const override { return "Lumora"; }
    QString ProgramDetail() const override { return "Test"; }
    QString AppDataFolderName() const override { return "Lumora"; }
    QString LogoFilename() const override { return "Logo.png"; }
};

}  // namespace

TSandbox::TSandbox(int& argc, char** argv)
{
    if (!m_home.isValid())
        qFatal("There is no temporary folder to work in.");
    for (const char* variable : {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_RUNTIME_DIR", "XDG_STATE_HOME"}) {
        // XDG_CACHE_HOME becomes the folder "xdg_cache_home", open to its owner alone, as the XDG
        // rules demand of the runtime folder.
        const QString folder = m_home.filePath(QString(variable).toLower());
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("DISPLAY");

    m_application.emplace(argc, argv);
    // Through the default QLocale, 1.5 now reads "1,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    StartLibrary();
}

TSandbox::~TSandbox()
{
    ShutDown();
}

void StartLibrary()
{
    ApplicationName::SetApplicationInfo(std::make_shared<TTestApplicationInfo>());
    StartUp();
}

}  // namespace Lumora::Testing
