#include "Chore/Document/EventActions.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShowObject.h"
#include "Platform/Desktop/Launch.h"

#include <QApplication>
#include <QFileInfo>

namespace Lumora {

namespace {

constexpr TResourceString _sExecuteCaption{"Ausführen (Programm/URL/Datei)"};
constexpr TResourceString _sExecuteDescription{
    "Startet ein beliebiges Programm, öffnet eine Datei oder einen Internetlink"};
constexpr TResourceString _sBeepCaption{"Beep"};
constexpr TResourceString _sBeepDescription{"Standard-Windows-Signal"};
constexpr TResourceString _sPauseCaption{"Pause"};
constexpr TResourceString _sPauseDescription{
    "Setzt den Lumora-Player in den Pausemodus. Den selben Effekt erziehlen Sie, wenn Sie die Lumora manuell anhalten "
    "(z.B. über die Navigationsleiste). Die Pause kann nur manuell wieder aufgehoben werden."};
constexpr TResourceString _sPlayCaption{"Play"};
constexpr TResourceString _sPlayDescription{"Wenn der Lumora-Player im Pausemodus war, wird das Abspielen fortgesetzt"};

TClassList ActionClasses()
{
    return {TExecuteProgramAction::Class(), TBeepAction::Class(), TPausePlayerAction::Class(),
            TPlayPlayerAction::Class()};
}

QString Resolved(const TSlideShowObject& object, const QString& fileName)
{
    const QString found = object.RelFilename(fileName);
    return found.isEmpty() ? fileName : found;
}

void RunProgramTarget(const TSlideShowObject& object, const QString& target, const QString& parameters)
{
    const QString file = Resolved(object, target);
    if (Desktop::IsProgram(file) || QFileInfo::exists(file))
        Desktop::StartOrOpen(file, parameters);
    else if (Desktop::IsLink(target))
        Desktop::OpenLink(target);
}

void OpenUrlTarget(const TSlideShowObject& object, const QString& target)
{
    if (!Desktop::IsWindowsPath(target))
        Desktop::OpenLink(target);
    else if (const QString file = object.RelFilename(target.trimmed()); !file.isEmpty())
        Desktop::OpenFile(file);
}

}  // namespace

QString TExecuteProgramProperties::PropertyEditorClassName() const
{
    return Inherited::PropertyEditorClassName() + CRLF + "TExecuteProgramActionPropertyEditorFrame";
}

bool TExecuteProgramProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteEnum(Mode);
        stream.WriteString(Target);
        stream.WriteString(Parameters);
    });
}

bool TExecuteProgramProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        Mode = TExecuteProgramMode(stream.ReadByte());
        Target = stream.ReadString();
        Parameters = stream.ReadString();
    });
}

QString TExecuteProgramAction::Caption() const
{
    return _sExecuteCaption;
}

QString TExecuteProgramAction::Description() const
{
    return _sExecuteDescription;
}

TClassList TExecuteProgramAction::SupportedEvents() const
{
    TClassList events = Inherited::SupportedEvents();
    events.push_back(TSlideShowObjectEvent::Class());
    return events;
}

void TExecuteProgramAction::Execute(TCustomSlideShowPlayer&, TSlideShowObject& object, TSlideShowObjectEvent&)
{
    const auto* settings = PropertiesAs<TExecuteProgramProperties>();
    if (!settings)
        return;
    switch (settings->Mode) {
    case epmProgram: RunProgramTarget(object, settings->Target, settings->Parameters); break;
    case epmEMail: Desktop::OpenUrl(QUrl("mailto:" + settings->Target)); break;
    case epmURL: OpenUrlTarget(object, settings->Target); break;
    case epmDocument: Desktop::OpenFile(Resolved(object, settings->Target)); break;
    }
}

QString TBeepAction::Caption() const
{
    return _sBeepCaption;
}

QString TBeepAction::Description() const
{
    return _sBeepDescription;
}

void TBeepAction::Execute(TCustomSlideShowPlayer&, TSlideShowObject&, TSlideShowObjectEvent&)
{
    QApplication::beep();
}

QString TPausePlayerAction::Caption() const
{
    return _sPauseCaption;
}

QString TPausePlayerAction::Description() const
{
    return _sPauseDescription;
}

void TPausePlayerAction::Execute(TCustomSlideShowPlayer& player, TSlideShowObject&, TSlideShowObjectEvent&)
{
    player.SetPaused(true);
}

QString TPlayPlayerAction::Caption() const
{
    return _sPlayCaption;
}

QString TPlayPlayerAction::Description() const
{
    return _sPlayDescription;
}

void TPlayPlayerAction::Execute(TCustomSlideShowPlayer& player, TSlideShowObject&, TSlideShowObjectEvent&)
{
    player.SetPaused(false);
}

void EventActions::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(ActionClasses());
}

void EventActions::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(ActionClasses());
}

}  // namespace Lumora
