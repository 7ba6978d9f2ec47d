/*
 * Holds the program's options, stores them as a fixed series of sub-chunks and finds the action
 * for a double click on an object. Object classes and the action are stored by name and looked up
 * in SlideShowPlugins, so the result depends on what is registered at that moment. Write and Read
 * mirror each other and must be changed together. The global pointer is set by StartUp and is null
 * before it and after ShutDown.
 */
#include "Chore/Document/MainPropertiesUnit.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShowObject.h"
#include "MiscUnits/FilenameTools.h"

namespace Lumora {

using SlideShowGlobals::SlideShowPlugins;

namespace {

/// By name, since the preview belongs to the editor.
bool IsPreviewAction(const TClass* type)
{
    // Climbs to the parent classes, so a class derived from the preview counts as well; a null
    // type ends the climb.
    return type && (type->HasName(u"TPreviewDoubleClickPlugin") || IsPreviewAction(type->Parent()));
}

}  // namespace

const TClass* TObjectClassChoice::Class() const
{
    // Looked up anew on each call, so a null result can turn into a class once that class is
    // registered.
    return SlideShowPlugins->FindClass(m_name, TSlideShowObject::Class());
}

TMainProperties::TMainProperties() : ViewsFolder(SlideShowGlobals::UserPresetPath + "Views/")
{
    MainFolder = Folder1 = Folder2 = Folder3 = Folder4 = Folder5 = Folder6 = Tools::GetUserDir();
}

TDoubleClickPlugin* TMainProperties::GetSlideShowObjectDoubleClickHandler() const
{
    if (DoubleClickPlugin)
        return DoubleClickPlugin;
    // Reached only when no action is chosen or the chosen one is gone; the first preview action in
    // the registry's order wins.
    for (const auto& action : SlideShowPlugins->GetPlugins(TDoubleClickPlugin::Class())) {
        if (IsPreviewAction(action->PluginClass()))
            return action->GetPluginAs<TDoubleClickPlugin>();
    }
    return nullptr;
}

bool TMainProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    if (!Inherited::SaveToQBFStream(stream))
        return false;
    return Succeeds([&] { Write(stream); });
}

bool TMainProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return Succeeds([&] { Read(stream); });
}

void TMainProperties::Write(TQBFStreamWinTypes& stream) const
{
    // Fields carry no ids, so their order and their grouping into sub-chunks are the format.
    // Moving one here without the same move in Read would put values into the wrong options.
    stream.WriteSubChunk([&] {
        for (const bool flag : {MainFlag1, MainFlag2, MainFlag3, MainFlag4})
            stream.WriteBool(flag);
        stream.WriteString(MainFolder);
    });
    stream.WriteSubChunk([&] {
        stream.WriteEnum(InsertFilesSortMode);
        stream.WriteBool(MainFlag5);
        for (const TObjectClassChoice& choice : {ObjectClass1, ObjectClass2, ObjectClass3})
            stream.WriteString(choice.Name());
        for (const QString& folder : {Folder1, Folder2, Folder3, Folder4, Folder5})
            stream.WriteString(folder);
    });
    // The action is stored by its class name, since the object itself belongs to the registry;
    // having none is stored as an empty name.
    stream.WriteSubChunk([&] { stream.WriteString(DoubleClickPlugin ? DoubleClickPlugin->ClassName() : QString()); });
    stream.WriteSubChunk([&] { stream.WriteString(ViewsFolder); });
    stream.WriteSubChunk([&] { stream.WriteString(Folder6); });
    stream.WriteSubChunk([&] {
        for (const QString& text : {MainText1, MainText2, MainText3})
            stream.WriteString(text);
    });
    stream.WriteSubChunk([&] { stream.WriteBool(FollowFocusedObject); });
}

void TMainProperties::Read(TQBFStreamWinTypes& stream)
{
    // Values go straight into the members. If reading fails midway, the options read so far are
    // already replaced and the later ones keep their former values.
    stream.ReadSubChunk([&] {
        for (bool* flag : {&MainFlag1, &MainFlag2, &MainFlag3, &MainFlag4})
            *flag = stream.ReadBool();
        MainFolder = stream.ReadString();
    });
    stream.ReadSubChunk([&] {
        InsertFilesSortMode = stream.ReadEnum(isfmDirAlphabeticDown, ifsmDirNumberUp);
        MainFlag5 = stream.ReadBool();
        for (TObjectClassChoice* choice : {&ObjectClass1, &ObjectClass2, &ObjectClass3})
            *choice = TObjectClassChoice(stream.ReadString()).Class();
        for (QString* folder : {&Folder1, &Folder2, &Folder3, &Folder4, &Folder5})
            *folder = stream.ReadString();
    });
    stream.ReadSubChunk([&] {
        // When no plugin is found for the stored name, the pointer becomes null and
        // GetSlideShowObjectDoubleClickHandler falls back to the preview.
        TPluginListItem* action = SlideShowPlugins->FindPluginByName(stream.ReadString());
        DoubleClickPlugin = action ? action->GetPluginAs<TDoubleClickPlugin>() : nullptr;
    });
    stream.ReadSubChunk([&] { ViewsFolder = stream.ReadString(); });
    stream.ReadSubChunk([&] { Folder6 = stream.ReadString(); });
    stream.ReadSubChunk([&] {
        for (QString* text : {&MainText1, &MainText2, &MainText3})
            *text = stream.ReadString();
    });
    stream.ReadSubChunk([&] { FollowFocusedObject = stream.ReadBool(); });
}

QString TMainProperties::PropertyEditorClassName() const
{
    // One frame class name per line, the inherited ones first.
    return Inherited::PropertyEditorClassName() + CRLF + "TMainPropertyEditorFrame" + CRLF
           + "TMainPropertyGUIEditorFrame";
}

namespace MainPropertiesUnit {

// Set at compile time, so code that runs during static initialization already sees null here.
constinit TMainProperties* MainProperties = nullptr;

void StartUp()
{
    MainProperties =
        SlideShowGlobals::RegisterProgramProperties<TMainProperties>(SlideShowConsts::_sMainPropertiesCategory);
}

void ShutDown()
{
    // Only forgets the pointer; nothing is deleted here, as the object has another owner.
    MainProperties = nullptr;
}

}  // namespace MainPropertiesUnit

}  // namespace Lumora
