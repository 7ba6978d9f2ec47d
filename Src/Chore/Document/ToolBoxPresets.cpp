/*
 * Loads, saves and lists toolbox presets, which hold objects, descriptive texts and the paths of
 * the objects that receive a dropped file. A stream carries the texts, then the paths if there are
 * any, then the objects; loading keeps the paths aside and matches them to the objects at the end.
 * ScanForPresets finds and loads the files and makes their captions and hints, but leaves the
 * sorting by CompareToolBoxPresetCategoryCaption to its caller. StartUp has to set the two folders
 * before that comparison, and takes them from paths in SlideShowGlobals that must be filled by
 * then.
 */
#include "Chore/Document/ToolBoxPresets.h"

#include "Chore/Core/LanguageInterface.h"
#include "Chore/Core/SimpleTranslation.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/ObjectStream.h"
#include "MiscUnits/FileTools.h"
#include "MiscUnits/FilenameTools.h"
#include "Platform/Runtime/Files.h"

#include <QCollator>

#include <optional>

namespace Lumora {

using LanguageInterface::SimpleTranslation;

namespace {

constexpr int PathsChunkId = 0x500;
constexpr int InfoChunkId = 0x501;

/// In pre-order.
void ForEachWithFiles(const TSlideShowObjectList* objects,
                      const std::function<void(TSlideShowObject&, IFilename&)>& work)
{
    if (!objects)
        return;
    for (TSlideShowObject* object : *objects) {
        if (auto* files = dynamic_cast<IFilename*>(object))
            work(*object, *files);
        ForEachWithFiles(object->ChildList(), work);
    }
}

bool WritePaths(TQBFStream& stream, const std::vector<TPath>& paths)
{
    stream.WriteInteger(int(paths.size()));
    return std::ranges::all_of(paths, [&](const TPath& path) { return path.SaveToQBFStream(stream); });
}

bool ReadPaths(TQBFStream& stream, std::vector<TPath>& paths)
{
    for (int count = stream.ReadCount(sizeof(int)); count > 0; --count) {
        TPath path;
        if (!path.LoadFromQBFStream(stream))
            return false;
        paths.push_back(std::move(path));
    }
    return true;
}

/// Stored paths also count the objects that could not be read.
std::vector<TPath> PresentPaths(const std::vector<TPath>& storedPaths, const TStoredObjects& stored)
{
    std::vector<TPath> paths;
    for (const TPath& path : storedPaths) {
        // With objects 0, 1 and 2 stored and 1 unreadable, the stored path 2 finds the object that
        // now stands at 1, and 1 goes into the result. A path whose object was not read is
        // dropped.
        if (const TSlideShowObject* object = stored.Find(path))
            paths.push_back(object->Path());
    }
    return paths;
}

}  // namespace

void TToolBoxPreset::ClearData()
{
    Objects.reset();
    Paths.clear();
}

void TToolBoxPreset::CreateDefaultPathToFilenameObjects()
{
    Paths.clear();
    ForEachWithFiles(Objects.get(), [this](TSlideShowObject& object, IFilename&) { Paths.push_back(object.Path()); });
}

void TToolBoxPreset::SetFilenameToFilenameObjects(const QString& fileName)
{
    if (!Objects)
        return;
    // The stored name serves as the base when Filename is empty. This pass has to come before the
    // one over Paths, or it would also try to resolve the name of the dropped file.
    const QString& base = Filename.isEmpty() ? StoredFilename : Filename;
    ForEachWithFiles(Objects.get(), [&](TSlideShowObject&, IFilename& files) {
        for (const QString& stored : files.GetAllRawFilenames()) {
            if (const QString found = SlideShowGlobals::RelFileName(stored, base); !found.isEmpty())
                files.ChangeFilename(stored, found);
        }
    });
    for (const TPath& path : Paths) {
        if (auto* files = dynamic_cast<IFilename*>(Objects->FindSlideShowObject(path)))
            files->SetFilename(fileName);
    }
}

void TToolBoxPreset::TranslatePreset(const QString& fileName)
{
    if (!SimpleTranslation->LoadTranslation(fileName, true, true, true))
        return;
    Title = SimpleTranslation->Translate("Title", Title);
    Description = SimpleTranslation->Translate("Description", Description);
    Author = SimpleTranslation->Translate("Author", Author);
}

bool TToolBoxPreset::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteChunk(InfoChunkId, [&] {
            stream.WriteSubChunk([&] {
                const QString reserved;
                // ReadInfo reads these five strings in the same order; the reserved one is dropped
                // there but keeps its place.
                for (const QString& text : {Filename, Title, Description, Author, reserved})
                    stream.WriteString(text);
            });
        });
        if (!Paths.empty() && !stream.WriteChunk(PathsChunkId, [&] { return WritePaths(stream, Paths); }))
            return false;
        return Objects ? Objects->SaveToStream(stream) : TSlideShowObjectList().SaveToStream(stream);
    });
}

bool TToolBoxPreset::SaveToFile(const QString& fileName) const
{
    return SaveObjectFile(fileName, [this](TQBFStreamWinTypes& file) { return SaveToQBFStream(file); });
}

void TToolBoxPreset::ReadInfo(TQBFStreamWinTypes& stream)
{
    StoredFilename = stream.ReadString();
    // A name that is already set wins here; after a successful load, LoadFromFile puts in the real
    // one.
    if (Filename.isEmpty())
        Filename = StoredFilename;
    QString reserved;
    for (QString* text : {&Title, &Description, &Author, &reserved})
        *text = stream.ReadString();
}

bool TToolBoxPreset::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    bool intact = true;
    // Unset when there is no paths chunk, which must leave Paths alone; a chunk with a count of 0
    // empties it.
    std::optional<std::vector<TPath>> storedPaths;
    const auto readChunk = [&](const TQBFChunkHeader& chunk, const TStoredObjects&) {
        if (chunk.Id == InfoChunkId) {
            intact &= Succeeds([&] { stream.ReadSubChunk([&] { ReadInfo(stream); }); });
        } else if (chunk.Id == PathsChunkId) {
            storedPaths.emplace();
            intact &= Succeeds([&] { return ReadPaths(stream, *storedPaths); });
        }
    };

    // What the stream does not hold stays as it was: the objects change with a block, the paths with their chunk.
    auto objects = std::make_unique<TSlideShowObjectList>();
    TStoredObjects stored;
    bool found = false;
    const bool complete =
        Succeeds([&] { found = ReadObjectChunks(stream, *objects, stored, readChunk, TBlocks::EachReplaces); });
    // An error leaves found false although objects may have been read by then; those count too.
    found |= !objects->Empty() || !stored.Children.empty();
    // Callers have always found a list after a load.
    if (found || !Objects)
        Objects = std::move(objects);
    // Matching needs the objects, so it waits until here. If none were found there is nothing to
    // match, and the stored paths are taken as they are.
    if (storedPaths)
        Paths = found ? PresentPaths(*storedPaths, stored) : std::move(*storedPaths);
    return complete && intact;
}

bool TToolBoxPreset::LoadFromFile(const QString& fileName, bool translate)
{
    if (!LoadObjectFile(fileName, [this](TQBFStreamWinTypes& file) { return LoadFromQBFStream(file); }))
        return false;
    Filename = fileName;
    if (translate)
        TranslatePreset(fileName);
    return true;
}

namespace ToolBoxPresets {

constinit QString ToolBoxPresetPath;
constinit QString ToolBoxUserPresetPath;

namespace {

QString TranslateCategory(const QString& category)
{
    // The translation object is shared with TranslatePreset, so the lookup has to follow its own
    // load directly.
    SimpleTranslation->LoadTranslation(category, true, true, true);
    return SimpleTranslation->Translate("title", category);
}

std::unique_ptr<TToolBoxPreset> LoadForToolBox(const QString& fileName, const QString& category)
{
    auto preset = std::make_unique<TToolBoxPreset>();
    // A file that fails to load still gives an entry, which shows the file's name if no title was
    // read. Filename is set again below because a failed load does not set it.
    preset->LoadFromFile(fileName, true);
    preset->Filename = fileName;
    preset->Category = category;
    preset->Caption =
        preset->Title.isEmpty() ? Tools::ExtractFilenameWithOutExt(ExtractFileName(fileName)) : preset->Title;
    preset->Hint = preset->Caption;
    if (!preset->Description.isEmpty())
        preset->Hint += CRLF + preset->Description;
    if (!preset->Author.isEmpty())
        preset->Hint += CRLF + Format(_sAuthor, preset->Author);
    return preset;
}

// The values are the sort order: the comparison subtracts them, so BuiltInTree against UserTree
// gives -1 and the program's presets come first.
enum TFolderTree { BuiltInTree, UserTree, OtherTree };

TFolderTree TreeOf(const QString& fileName)
{
    if (fileName.startsWith(ToolBoxPresetPath, Qt::CaseInsensitive))
        return BuiltInTree;
    return fileName.startsWith(ToolBoxUserPresetPath, Qt::CaseInsensitive) ? UserTree : OtherTree;
}

}  // namespace

void ScanForPresets(const QString& folder, TToolBoxPresetList& list, const QString& category)
{
    QString previous;
    QString caption;
    for (const QString& fileName : Tools::ScanDirectoryStringList(folder, "*.qox", true)) {
        // Without a given category, "Toolbox/Arrows/Left.qox" falls under "Arrows".
        const QString current =
            category.isEmpty() ? ExtractFileName(Tools::DirNameWin95(ExtractFilePath(fileName))) : category;
        // exchange stores the new name and hands back the old one, so a category is translated
        // when it differs from that of the file before, and the caption is reused for a run of
        // files from one folder.
        if (std::exchange(previous, current) != current)
            caption = TranslateCategory(current);
        list.push_back(LoadForToolBox(fileName, caption));
    }
}

int CompareToolBoxPresetCategoryCaption(const TToolBoxPreset& a, const TToolBoxPreset& b)
{
    // Values such as 1 and 3 count as equally preferred. After this test both presets are
    // preferred or neither is, so looking at a alone is enough below. Preferred ones skip the
    // folders and mix by category and caption.
    if ((a.Preferred != 0) != (b.Preferred != 0))
        return a.Preferred != 0 ? -1 : 1;

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (a.Preferred == 0) {
        if (const int order = TreeOf(a.Filename) - TreeOf(b.Filename))
            return order;
        if (const int order = collator.compare(ExtractFilePath(a.Filename), ExtractFilePath(b.Filename)))
            return order;
    }
    const int order = collator.compare(a.Category, b.Category);
    return order != 0 ? order : collator.compare(a.Caption, b.Caption);
}

void StartUp()
{
    const QString folder = Tools::DirName(_sToolBoxPresetPath);
    ToolBoxPresetPath = SlideShowGlobals::PresetPath + folder;
    ToolBoxUserPresetPath = SlideShowGlobals::UserPresetPath + folder;
}

void ShutDown()
{
    ToolBoxPresetPath.clear();
    ToolBoxUserPresetPath.clear();
}

}  // namespace ToolBoxPresets

}  // namespace Lumora
