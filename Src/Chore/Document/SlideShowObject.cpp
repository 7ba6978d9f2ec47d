/*
 * Gives a node of the object tree its place, its copying, its storage and its look in editors. A
 * node keeps only its owning list and its index there; parent, path, level and document are found
 * by climbing from list to owner at each call. Copying runs through Assign to DoAssign, and
 * storage through SaveToQBFStream and LoadFromQBFStream, which subclasses extend with their own
 * data. Changes leave through OnChange, which lists in a document set.
 */
#include "Chore/Document/SlideShowObject.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/SlideShow.h"
#include "Media/SlideShowImageLists.h"

#include <algorithm>

namespace Lumora {

namespace {

constexpr TResourceString _sStandardCategory{"Standard"};
constexpr TResourceString _sNoName{"ohne Namen"};

std::unique_ptr<TBitmap> LoadGlyph(const QString& name)
{
    const std::optional<TBitmap> glyph = TBitmap::FromResource(name);
    return glyph ? std::make_unique<TBitmap>(*glyph) : nullptr;
}

// Looks the image up by class and asks the object for its glyph only when the class is new. A
// result of -1 is not remembered, so the next call tries again.
int ImageIndex(const TSlideShowObject& object, std::unique_ptr<TBitmap> (TSlideShowObject::*glyph)() const,
               TImageList& images, TImageIndexList& known)
{
    int index = known.GetIndex(object.ClassType());
    if (index == -1) {
        index = ImageListTools::AddBitmapToImageList((object.*glyph)().get(), images, true, clWindow);
        if (index != -1)
            known.Add(object.ClassType(), index);
    }
    return index;
}

}  // namespace

void TSlideShowObject::Change(TUpdateItemMoreInfo more, TObject* changeSender)
{
    if (OnChange)
        OnChange(this, more, changeSender);
}

void TSlideShowObject::SetEnabled(bool value)
{
    // Setting the present value again sends no update.
    if (value == m_enabled)
        return;
    m_enabled = value;
    Change({uimEnabledChanged});
}

// Writes the fields directly, so copying enabled raises no OnChange. The index is not copied: a
// fresh clone keeps index 0 until a list takes it in.
void TSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    SetOwner(source.Owner());
    m_enabled = source.m_enabled;
}

void TSlideShowObject::Assign(const TPlugin& source)
{
    const auto* object = dynamic_cast<const TSlideShowObject*>(&source);
    // A plug-in of another kind, or the object itself, leaves everything as it is.
    if (object && object != this)
        DoAssign(*object);
}

void TSlideShowObject::AssignWithChildren(const TSlideShowObject& source)
{
    Assign(source);
    auto* collection = dynamic_cast<ICollection*>(this);
    // Children are touched only when both sides can hold them.
    if (!collection || !Is<ICollection>(&source))
        return;
    // A source whose list was never created empties an existing list here but does not cause one
    // to be created.
    if (const TSlideShowObjectList* children = source.ChildList())
        collection->CreateCollection().Assign(*children);
    else if (TSlideShowObjectList* own = collection->Collection())
        own->Clear();
}

std::unique_ptr<TSlideShowObject> TSlideShowObject::Clone() const
{
    // Creating from ClassType gives the copy the actual class of this object, so its own DoAssign
    // brings over the subclass's fields too.
    auto copy = ClassType()->Create<TSlideShowObject>();
    copy->Assign(*this);
    return copy;
}

std::unique_ptr<TSlideShowObject> TSlideShowObject::CloneWithChildren() const
{
    auto copy = ClassType()->Create<TSlideShowObject>();
    copy->AssignWithChildren(*this);
    return copy;
}

bool TSlideShowObject::SupportsFileExt(const QString& extension) const
{
    return SupportedFileFormats().contains(extension, Qt::CaseInsensitive);
}

QString TSlideShowObject::Category() const
{
    return _sStandardCategory;
}

QString TSlideShowObject::ObjectCaption() const
{
    const QString caption = Caption();
    return caption.isEmpty() ? _sNoName.Text() : caption;
}

QString TSlideShowObject::CaptionWith(const QString& detail) const
{
    // The qualified call bypasses overrides, so an override of ObjectCaption can use CaptionWith
    // without calling itself endlessly.
    const QString caption = TSlideShowObject::ObjectCaption();
    return detail.isEmpty() ? caption : caption + ": " + detail;
}

std::unique_ptr<TBitmap> TSlideShowObject::ObjectGlyphSmall() const
{
    return LoadGlyph(ClassName());
}

std::unique_ptr<TBitmap> TSlideShowObject::ObjectGlyph() const
{
    // A class without a large picture is shown with its small one.
    auto glyph = LoadGlyph(ClassName() + "Big");
    return glyph ? std::move(glyph) : ObjectGlyphSmall();
}

int TSlideShowObject::ObjectSmallImageIndex() const
{
    using namespace SlideShowImageLists;
    return ImageIndex(*this, &TSlideShowObject::ObjectGlyphSmall, SlideShowPluginImagesSmall(),
                      SlideShowPluginImagesSmallIndex());
}

int TSlideShowObject::ObjectImageIndex() const
{
    using namespace SlideShowImageLists;
    return ImageIndex(*this, &TSlideShowObject::ObjectGlyph, SlideShowPluginImages(), SlideShowPluginImagesIndex());
}

bool TSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { stream.WriteBool(m_enabled); });
}

bool TSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // The field is set past SetEnabled, and one full update follows even when the read failed.
    const bool read = Succeeds([&] { m_enabled = stream.ReadBool(); });
    Change({uimFullUpdate});
    return read;
}

bool TSlideShowObject::SaveToStream(TStream& stream) const
{
    TObjectStream data(stream, ssSimpleStream);
    return Succeeds([&] { return SaveToQBFStream(data); });
}

bool TSlideShowObject::LoadFromStream(TStream& stream)
{
    TObjectStream data(stream, ssSimpleStream);
    return Succeeds([&] { return LoadFromQBFStream(data); });
}

void TSlideShowObject::SetOwner(TSlideShowObjectList* list)
{
    m_owner = list;
}

// The climb collects indexes from the bottom up, hence the reversal. The third child of the first
// top-level object gives 2, 0 and then 0, 2, which PathString shows as "1.3".
TPath TSlideShowObject::Path() const
{
    TPath path;
    for (const TSlideShowObject* object = this; object; object = object->GetParent())
        path.push_back(object->Index());
    std::ranges::reverse(path);
    return path;
}

QString TSlideShowObject::PathString() const
{
    QStringList numbers;
    for (const int index : Path())
        numbers << QString::number(index + 1);
    return numbers.join(u'.');
}

// A top-level object has level 0.
int TSlideShowObject::Level() const
{
    int level = 0;
    for (const TSlideShowObject* parent = GetParent(); parent; parent = parent->GetParent())
        ++level;
    return level;
}

TSlideShowObject* TSlideShowObject::GetParent() const
{
    // The owner of a list is a node only when the list is nested. For a list owned by the document
    // the cast gives null, which ends the climbs in Path, Level and IsChild.
    return m_owner ? dynamic_cast<TSlideShowObject*>(m_owner->Owner()) : nullptr;
}

// Looks at any depth. The object does not count as its own child, and a null ancestor gives false.
bool TSlideShowObject::IsChild(const TSlideShowObject* ancestor) const
{
    for (const TSlideShowObject* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

TSlideShowObjectList* TSlideShowObject::ChildList() const
{
    const auto* collection = dynamic_cast<const ICollection*>(this);
    return collection ? collection->Collection() : nullptr;
}

TSlideShow* TSlideShowObject::FindOwnerSlideShow() const
{
    return m_owner ? m_owner->FindOwnerSlideShow() : nullptr;
}

QString TSlideShowObject::RelFilename(const QString& fileName) const
{
    const TSlideShow* show = FindOwnerSlideShow();
    // An object outside a document has no show to ask and falls back on the global lookup.
    return show ? show->RelFilename(fileName) : SlideShowGlobals::RelFileName(fileName, {});
}

}  // namespace Lumora
