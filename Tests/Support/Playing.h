#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/PreviewEditorInterfaces.h"
#include "Chore/Document/SlideShow.h"
#include "Objects/Base/VisibleSlideShowObject.h"
#include "Platform/Graphics/Bitmap.h"
#include "Tests/Support/FakePlayer.h"
#include "Tests/Support/Ink.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

/// For tests that drive visible objects by hand: a show in a folder, and a player with a black frame of 1024 x 768.
class TStageTest : public testing::Test {
protected:
    TTempFolder Folder;
    TSlideShow Show;
    TFakePlayer Player{&Show};

    TStageTest() { Show.SetFilename(Folder.Path("show.qsx")); }

    /// Writes a picture of one colour beside the show, and returns the name to store.
    QString PictureFile(const QString& name, int width, int height, TColor32 color) const
    {
        TBitmap32(width, height, color).Image().save(Folder.Path(name));
        return name;
    }

    bool Prepare(TVisibleSlideShowObject& object)
    {
        object.DeInit();
        object.SetStartTime(0);
        object.BeforeInitialization();
        object.InitializeAll(Player);
        return object.Initialized();
    }

    /// Erases the object and plays it.
    int Pass(TVisibleSlideShowObject& object, int time, bool last = false)
    {
        Player.Time = time;
        object.RestoreBackground(Player);
        return object.Play(Player, last);
    }

    TColor32 Pixel(int x, int y) { return Player.Frame().Pixel(x, y); }

    TRect AreaOf(TColor32 color) { return ColorBounds(Player.Frame(), color); }
};

/// The left button is down at that point of a slide that fills its preview.
inline TPreviewEditorInfo MouseAt(TBitmap32& slide, int x, int y)
{
    return {x, y, Qt::LeftButton, {}, &slide, &slide, slide.BoundsRect()};
}

/// Returns whether the object took the press.
inline bool Drag(IPreviewEditor& object, const TPreviewEditorInfo& from, const TPreviewEditorInfo& to)
{
    const bool taken = object.MouseDown(from);
    object.MouseMove(to);
    object.MouseUp(to);
    return taken;
}

/// An object's own data.
inline QByteArray RecordOf(const TSlideShowObject& object)
{
    TMemoryStream memory;
    TQBFStreamWinTypes stream(memory, ssSimpleStream);
    EXPECT_TRUE(object.SaveToQBFStream(stream));
    return memory.Data();
}

inline bool LoadRecord(TSlideShowObject& object, const QByteArray& record, int version = SlideShowFileFormatVersion)
{
    TQBFStreamWinTypes stream(std::make_unique<TMemoryStream>(record), ssSimpleStreamReadOnly);
    stream.SetFileFormatVersion(version);
    return object.LoadFromQBFStream(stream);
}

}  // namespace Lumora::Testing
