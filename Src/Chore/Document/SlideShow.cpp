/*
 * Builds the document with its settings groups, reports its changes, and writes and reads it as a
 * stream of chunks. Saving runs from file to plain stream to chunked stream, and loading takes the
 * same path, with Succeeds at each layer turning a failure into a result. Settings are found again
 * by class name and thumbnails by the path of their object, so objects have to precede thumbnails
 * in the stream. Changes pass through SetModified and, outside a batch, through the update queue
 * to OnChange.
 */
#include "Chore/Document/SlideShow.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/OptionsInterfaces.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Media/Thumbnail.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int ThumbnailChunkId = 0x403;
constexpr int EncryptedFilesChunkId = 0x404;
constexpr int PropertiesChunkId = 0x410;

void Fire(const TNotifyEvent& event, TObject* sender)
{
    if (event)
        event(sender);
}

TSlideShowObjectRefList AllObjects(const TSlideShow& show)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(show.Objects);
    return all;
}

// Numbering is switched on just for the Numerize call and then put back, so a list that normally
// has it off is numbered too. Objects without a child list end the recursion.
void Renumber(TSlideShowObjectList& list)
{
    const bool numbering = std::exchange(list.Numbering, true);
    list.Numerize();
    list.Numbering = numbering;
    for (const TSlideShowObject* object : list) {
        if (TSlideShowObjectList* children = object->ChildList())
            Renumber(*children);
    }
}

// The class name goes first because ReadGroup needs it to pick the group that reads the rest.
bool WriteGroup(const TProperties& group, TQBFStreamWinTypes& stream)
{
    return stream.WriteChunk(PropertiesChunkId, [&] {
        stream.WriteString(group.ClassName());
        return group.SaveToQBFStream(stream);
    });
}

// An object without a thumbnail counts as written. False would stop the all_of in SaveToStream and
// fail the whole save.
bool WriteThumbnail(TSlideShowObject& object, TQBFStreamWinTypes& stream)
{
    auto* thumbnail = dynamic_cast<IThumbnail*>(&object);
    if (!thumbnail || !thumbnail->HasThumbnail())
        return true;
    return stream.WriteChunk(ThumbnailChunkId, [&] {
        return object.Path().SaveToQBFStream(stream) && thumbnail->SaveThumbnailToStream(stream);
    });
}

/// A group that cannot read its record is left as far as it got; whether that was damage, the stream knows.
void ReadGroup(const TPropertiesList& groups, TQBFStreamWinTypes& stream)
{
    // A record whose class name matches no group of this document is passed over.
    if (TProperties* group = groups.GetProperties(stream.ReadString()))
        Succeeds([&] { return group->LoadFromQBFStream(stream); });
}

// An unreadable path throws and so ends the whole load, while a picture that fails to load costs
// only that thumbnail.
void ReadThumbnail(const TStoredObjects& stored, TQBFStreamWinTypes& stream)
{
    TPath path;
    if (!path.LoadFromQBFStream(stream))
        TQBFStream::Error(qbfReadError);
    // The cast gives null both for a path that finds no object and for an object that holds no
    // thumbnail; either way the record is ignored.
    if (auto* thumbnail = dynamic_cast<IThumbnail*>(stored.Find(path)))
        Succeeds([&] { return thumbnail->LoadThumbnailFromToStream(stream); });
}

}  // namespace

// The cast holds because the list is asked to make exactly Group::Class(). The list owns the
// group, so the reference is good for as long as the list keeps it.
template <typename Group>
Group& TSlideShow::AddGroup()
{
    return static_cast<Group&>(
        *PropertiesList.AddProperties(Class(), Group::Class(), _sSlideShowOptionsCategorySlideShow));
}

// Members are initialised in the order of their declaration, so PropertiesList has to stay
// declared above the references that AddGroup fills from it. Reordering those references would
// also change the order in which the groups are stored.
TSlideShow::TSlideShow()
    : SlideShowProperties(AddGroup<TSlideShowProperties>()), MusicProperties(AddGroup<TMusicProperties>()),
      ThumbnailProperties(AddGroup<TThumbnailProperties>()), LogoProperties(AddGroup<TSlideShowLogoProperties>()),
      InfoProperties(AddGroup<TSlideShowInfoProperties>()), Objects(this), Links(this), UndoList(*this)
{
    MusicProperties.SlideShow = this;
    LogoProperties.SlideShow = this;
    AddPluginGroups();
}

TSlideShow::~TSlideShow()
{
    // A destructor's body runs before its members are destroyed, so the guards are released while
    // the objects and groups still exist.
    ReleaseGuards();
}

// These groups follow the five built-in ones and are filed under the class of their plug-in, where
// the built-in ones are filed under the class of the document.
void TSlideShow::AddPluginGroups()
{
    for (const auto& entry : SlideShowGlobals::SlideShowPlugins->GetPlugins(TInterfacedPlugin::Class())) {
        if (!entry->PluginClass()->CanCreate())
            continue;
        const auto* options = entry->GetPluginAs<ISlideShowOptions>();
        const TClass* group = options ? options->GetPropertiesClass() : nullptr;
        // A plug-in that names no settings group that can be made gets none, rather than every document failing.
        if (group && group->InheritsFrom(TProperties::Class()) && group->CanCreate())
            PropertiesList.AddProperties(entry->PluginClass(), group, options->SlideShowOptionsCategory());
    }
}

// The two SlideShow pointers are set again after the groups are copied, so that they name this
// document and not the source. The modified flag, the update queue and the undo history stay as
// they are.
void TSlideShow::Assign(const TSlideShow& source)
{
    m_fileName = source.m_fileName;
    PropertiesList.Assign(source.PropertiesList, true, false);
    MusicProperties.SlideShow = this;
    LogoProperties.SlideShow = this;
    Objects.Assign(source.Objects);
}

// Creating through ClassType keeps the runtime class, so a derived document clones as its own kind
// and its own Assign fills the copy.
std::unique_ptr<TSlideShow> TSlideShow::Clone() const
{
    auto copy = ClassType()->Create<TSlideShow>();
    copy->Assign(*this);
    return copy;
}

void TSlideShow::SetFilename(const QString& value)
{
    m_fileName = value;
    Fire(OnFilenameChanged, this);
}

QString TSlideShow::RelFilename(const QString& fileName) const
{
    return SlideShowGlobals::RelFileName(fileName, m_fileName);
}

// OnSetModified fires before the value is stored, so its handlers still see the old one in
// Modified. Calling this with true on a modified document fires that event alone; calling it with
// false then fires both.
void TSlideShow::SetModified(bool value)
{
    Fire(OnSetModified, this);
    if (std::exchange(m_modified, value) != value)
        Fire(OnModifiedChanged, this);
}

void TSlideShow::OnSlideShowObjectModified(TSlideShowObject* sender, TUpdateItemMoreInfo more, TObject* changeSender)
{
    SetModified(true);
    if (m_updateCount > 0)
        return;
    // Queued before OnChange fires, so that handlers find the entry that describes this change.
    UpdateList.Add(changeSender, *sender, utModified, more);
    Fire(OnChange, this);
}

// Fires nothing, and a surplus call leaves the count at 0. Batches nest: after two BeginUpdate
// calls and one EndUpdate the count is 1 and CallOnModified stays silent.
void TSlideShow::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
}

void TSlideShow::CallOnModified()
{
    if (m_updateCount == 0)
        Fire(OnChange, this);
}

int TSlideShow::GetSlideshowLength() const
{
    // Added in 64 bits because the sum can pass the range of int: 2147483000 plus a fade-out of
    // 5000 gives 2147488000, above the limit of 2147483647. Saturate then brings it back into
    // range.
    return Saturate(Int64(Objects.GetTotalLength())
                    + (MusicProperties.CanFadeOutMusic() ? MusicProperties.FadeOutTime : 0));
}

TSlideShowObject* TSlideShow::GetNextSlideShowObject(const TSlideShowObject* object) const
{
    return Objects.GetNextSlideShowObject(object);
}

TSlideShowObject* TSlideShow::GetPrevSlideShowObject(const TSlideShowObject* object) const
{
    return Objects.GetPrevSlideShowObject(object);
}

void TSlideShow::ReNumerize()
{
    Renumber(Objects);
}

void TSlideShow::StripThumbnails()
{
    for (TSlideShowObject* object : AllObjects(*this)) {
        if (auto* thumbnail = dynamic_cast<IThumbnail*>(object))
            thumbnail->FreeThumbnail();
    }
}

bool TSlideShow::SaveToStream(TQBFStreamWinTypes& stream) const
{
    using std::ranges::all_of;
    return Succeeds([&] {
        // The chunk is empty; its presence alone sets the flag on loading.
        if (HasEncryptedFiles)
            stream.WriteChunk(EncryptedFilesChunkId, [] {});
        // The operands run from left to right and stop at the first failure. Thumbnails come last
        // because ReadThumbnail looks up their objects among those already read.
        return all_of(PropertiesList, [&](const auto& entry) { return WriteGroup(*entry->Properties, stream); })
               && Objects.SaveToStream(stream)
               && all_of(AllObjects(*this), [&](TSlideShowObject* object) { return WriteThumbnail(*object, stream); });
    });
}

bool TSlideShow::SaveToStream(TStream& stream) const
{
    return Succeeds([&] {
        TObjectStream data(stream, ssStreamCreate);
        const bool saved = SaveToStream(data);
        // Closed before the result is returned and still inside Succeeds, so that an error while
        // closing fails the save.
        data.Close();
        return saved;
    });
}

bool TSlideShow::SaveToFile(const QString& fileName) const
{
    return Succeeds([&] {
        TFileStream file(fileName, fmReplace);
        if (!SaveToStream(file))
            return false;
        // Reached only after the whole document was written; an earlier return leaves the
        // replacement uncommitted.
        file.Commit();
        return true;
    });
}

// Format and version are checked before any chunk is read, so a refused stream adds no objects.
// The flag is reset first, or a document loaded earlier could make this one report picture
// containers.
TSlideShowLoadResult TSlideShow::LoadFromStream(TQBFStreamWinTypes& stream)
{
    HasEncryptedFiles = false;
    if (stream.Header.Format != SlideShowFileFormat)
        return sslrError;
    if (stream.Header.FileFormatVersion < OldestSlideShowFileFormatVersion)
        return sslrOldVersion;

    const bool read = Succeeds([&] {
        ReadObjectChunks(stream, Objects, [&](const TQBFChunkHeader& chunk, const TStoredObjects& stored) {
            if (chunk.Id == PropertiesChunkId)
                ReadGroup(PropertiesList, stream);
            else if (chunk.Id == ThumbnailChunkId)
                ReadThumbnail(stored, stream);
            else if (chunk.Id == EncryptedFilesChunkId)
                HasEncryptedFiles = true;
        });
    });
    if (!read)
        return sslrError;
    return HasEncryptedFiles ? sslrOkEncryptedFiles : sslrOk;
}

TSlideShowLoadResult TSlideShow::LoadFromStream(TStream& stream)
{
    // Stays in force when the stream cannot even be opened as a chunked one, since the assignment
    // below is then not reached.
    TSlideShowLoadResult result = sslrError;
    Succeeds([&] {
        TQBFStreamWinTypes data(stream, ssStreamOpenRead);
        result = LoadFromStream(data);
    });
    return result;
}

TSlideShowLoadResult TSlideShow::LoadFromFile(const QString& fileName)
{
    TSlideShowLoadResult result = sslrError;
    Succeeds([&] {
        TFileStream file(fileName, fmOpenRead);
        result = LoadFromStream(file);
    });
    // An error or an old version keeps the previous name, even if some objects were already
    // appended.
    if (result == sslrOk || result == sslrOkEncryptedFiles)
        SetFilename(fileName);
    return result;
}

}  // namespace Lumora
