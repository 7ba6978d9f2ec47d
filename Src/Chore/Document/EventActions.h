#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Document/SlideShowObjectEvents.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

enum TExecuteProgramMode : Byte { epmProgram, epmEMail, epmURL, epmDocument };

class TExecuteProgramProperties : public TProperties {
    LUMORA_CLASS(TExecuteProgramProperties, TProperties)
public:
    /// A stored value beyond the known ones is kept, and does nothing.
    TExecuteProgramMode Mode = epmProgram;
    /// The program, address, link or document.
    QString Target;
    /// A program's command line; double quotes keep an argument with blanks together.
    QString Parameters;

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

/// Starts a program, or opens a document, a link or a new e-mail. A failure is not reported: the show goes on.
class TExecuteProgramAction : public TSlideShowObjectEventAction {
    LUMORA_CLASS(TExecuteProgramAction, TSlideShowObjectEventAction)
public:
    QString Caption() const override;
    QString Description() const override;
    QString Version() const override { return "1.0"; }
    const TClass* PropertiesClass() const override { return TExecuteProgramProperties::Class(); }
    TClassList SupportedEvents() const override;
    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event) override;
};

class TBeepAction : public TSlideShowObjectEventAction {
    LUMORA_CLASS(TBeepAction, TSlideShowObjectEventAction)
public:
    QString Caption() const override;
    QString Description() const override;
    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event) override;
};

class TPausePlayerAction : public TSlideShowObjectEventAction {
    LUMORA_CLASS(TPausePlayerAction, TSlideShowObjectEventAction)
public:
    QString Caption() const override;
    QString Description() const override;
    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event) override;
};

class TPlayPlayerAction : public TSlideShowObjectEventAction {
    LUMORA_CLASS(TPlayPlayerAction, TSlideShowObjectEventAction)
public:
    QString Caption() const override;
    QString Description() const override;
    void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event) override;
};

}  // namespace Lumora

namespace Lumora::EventActions {

void StartUp();
void ShutDown();

}  // namespace Lumora::EventActions
