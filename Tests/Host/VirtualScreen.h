#pragma once

#include "Chore/Core/SlideShowGlobals.h"
#include "Tests/Support/Testing.h"

#include <QFile>
#include <QProcess>
#include <QRgb>
#include <QTest>

namespace Lumora::Testing {

/// Only a test that fails waits this long.
inline constexpr int Patience = 120'000;

/// A process that is ended with this object, and gets the chance to clean up.
class TChildProcess : public QProcess {
public:
    ~TChildProcess() override
    {
        terminate();
        waitForFinished();
    }

    /// -1 for one that crashes or does not end.
    int WaitForExit()
    {
        waitForFinished(Patience);
        return state() == NotRunning && exitStatus() == NormalExit ? exitCode() : -1;
    }
};

inline QString ProgramFile()
{
    return SlideShowGlobals::HomeDir + "../bin/lumora";
}

/// An X server of 800 x 600 pixels without a window manager, to run programs on and to look at.
class TVirtualScreen {
public:
    /// For the programs that are started.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();

    TVirtualScreen()
    {
        m_server.start("Xvfb",
                       {"-displayfd", "1", "-screen", "0", "800x600x24", "-fbdir", m_folder.Path(), "-noreset"});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(Patience)) {
        }
        Environment.insert("DISPLAY", ":" + m_server.readLine().trimmed());
        Environment.insert("QT_QPA_PLATFORM", "xcb");
    }

    void Start(QProcess& process, const QString& program, const QStringList& arguments) const
    {
        process.setProcessEnvironment(Environment);
        process.start(program, arguments);
    }

    void Press(const QString& key) const
    {
        TChildProcess xdotool;
        Start(xdotool, "xdotool", {"key", key});
        EXPECT_EQ(xdotool.WaitForExit(), 0);
    }

    /// The mouse pointer covers the middle of the screen.
    QRgb Pixel(int x, int y) const
    {
        // The pixels are the end of the file in which the server keeps the screen.
        QFile screen(m_folder.Path("Xvfb_screen0"));
        QRgb pixel = 0;
        if (screen.open(QIODevice::ReadOnly)
            && screen.seek(screen.size() - ((600 - y) * 800 - x) * qint64(sizeof pixel)))
            screen.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
        return pixel | qRgb(0, 0, 0);
    }

    bool Shows(int x, int y, QRgb color) const
    {
        return QTest::qWaitFor([&] { return Pixel(x, y) == color; }, Patience);
    }

    bool WaitForWindowManager() const { return WaitForAnswer({"get_desktop"}, "0"); }
    bool WaitForActiveWindow(const QString& title) const
    {
        return WaitForAnswer({"getactivewindow", "getwindowname"}, title);
    }

private:
    bool WaitForAnswer(const QStringList& question, const QString& answer) const
    {
        const auto answers = [&] {
            TChildProcess xdotool;
            Start(xdotool, "xdotool", question);
            return xdotool.WaitForExit() == 0 && xdotool.readAllStandardOutput().trimmed() == answer;
        };
        return QTest::qWaitFor(answers, Patience);
    }

    TTempFolder m_folder;
    TChildProcess m_server;
};

}  // namespace Lumora::Testing
