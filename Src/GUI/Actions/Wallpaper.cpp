/*
 * Draws an object into a bitmap of the primary screen's size, saves that as a BMP file and gives
 * the file name to the desktop. The drawing works on a clone in a temporary show, so the preview
 * state and filter of the user's own show stay as they are. The option kept here is registered by
 * StartUp and let go by ShutDown.
 */
#include "GUI/Actions/Wallpaper.h"

#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/ObjectInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Base/BaseBitmapSlideShowObject.h"
#include "Platform/Desktop/Services.h"
#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/Bitmap32.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Lumora {

bool TWallpaperProperties::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // The inherited part goes first, and LoadFromQBFStream has to read in the same order. When the
    // inherited part fails, the option is not written.
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteBool(UpdateUserProfile); });
}

bool TWallpaperProperties::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { UpdateUserProfile = stream.ReadBool(); });
}

}  // namespace Lumora

namespace Lumora::Wallpaper {

constinit TWallpaperProperties* WallpaperProperties = nullptr;

namespace {

bool HasLoadError(const TSlideShowObject& object)
{
    const auto* picture = dynamic_cast<const TBaseBitmapSlideShowObject*>(&object);
    // An object of another type has no load error to report and counts as loaded.
    return picture && picture->LoadError();
}

/// Prepares the objects that a collage draws, the deepest first, so that the collage finds its pictures ready: one
/// that cannot be loaded is found here, before the collage draws the error mark in its place. Disabled objects, and
/// all below them, are left out as the collage leaves them out.
bool PrepareInnerObjects(const TSlideShowObjectList* list, TBitmap32& bitmap)
{
    // A missing or empty list counts as prepared, and the walk stops at the first object that
    // fails.
    return !list || std::ranges::all_of(*list, [&](TSlideShowObject* object) {
        if (!object->Enabled())
            return true;
        if (!PrepareInnerObjects(object->ChildList(), bitmap))
            return false;
        auto* visible = dynamic_cast<IVisible*>(object);
        if (visible && !visible->PreviewInitialized())
            visible->InitializePreview(bitmap);
        return !HasLoadError(*object);
    });
}

bool Render(const TSlideShowObject& object, TBitmap32& bitmap)
{
    TSlideShow show;
    // Gives the temporary show the owner's file name, so that relative file names in the clone
    // lead to the same files.
    if (const TSlideShow* owner = object.FindOwnerSlideShow())
        show.SetFilename(owner->FileName());
    show.SlideShowProperties.PreviewStretchFilter = sfMitchell;
    // Only an object that merges others needs its children for the drawing; the rest are cloned
    // alone.
    show.Objects.Add(Is<IMerge>(&object) ? object.CloneWithChildren() : object.Clone());

    // A cast to a reference throws when it fails; SetAsWallPaper has tested for IVisible before it
    // comes here.
    auto& copy = dynamic_cast<IVisible&>(*show.Objects.First());
    // Evaluated from left to right: the inner objects have to be ready before the copy builds its
    // own preview from them.
    if (!PrepareInnerObjects(show.Objects.First()->ChildList(), bitmap) || !copy.InitializePreview(bitmap)
        || !copy.PreviewInitialized() || HasLoadError(*show.Objects.First()))
        return false;
    copy.Draw(bitmap, true);
    return true;
}

}  // namespace

bool SetAsWallPaper(const TSlideShowObject& object, const TWallpaperProperties* properties)
{
    return Is<IVisible>(&object) && Succeeds([&] {
               const QScreen* screen = QGuiApplication::primaryScreen();
               // Qt gives the size in logical pixels. At a ratio of 1.5, 1280 x 720 becomes 1920 x
               // 1080 real pixels.
               const QSize size = screen->size() * screen->devicePixelRatio();
               // Black stays visible wherever the object does not cover the screen.
               TBitmap32 bitmap(size.width(), size.height(), clBlack32);
               return Render(object, bitmap) && SetAsWallPaper(bitmap, properties);
           });
}

bool SetAsWallPaper(const TBitmap32& bitmap, const TWallpaperProperties*)
{
    return Succeeds([&] {
        // The name has no number or date in it, so a new wallpaper overwrites the file of the one
        // before.
        const QString fileName = SlideShowGlobals::SlideShowAppDataDir(true)
                                 + ApplicationName::ApplicationInfo().ProgramName() + u' '
                                 + _SSlideShowWallpaperFilename.Text() + ".bmp";
        TBitmap(bitmap.OpaqueView()).SaveToFile(fileName);
        return Desktop::SetWallpaper(fileName);
    });
}

void StartUp()
{
    // Until this has run, the pointer is null.
    WallpaperProperties =
        SlideShowGlobals::RegisterProgramProperties<TWallpaperProperties>(SlideShowConsts::_sMainPropertiesCategory);
}

void ShutDown()
{
    // Deletes nothing, as the pointer is only borrowed; clearing it keeps later code from reaching
    // a destroyed object.
    WallpaperProperties = nullptr;
}

}  // namespace Lumora::Wallpaper
