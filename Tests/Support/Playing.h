#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShow.h"
#include "Objects/Base/VisibleSlideShowObject.h"
#include "Platform/Graphics/Bitmap.h"
#include "Tests/Support/FakePlayer.h"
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

    /// The bounds of the frame's pixels that have the colour.
    TRect AreaOf(TColor32 color)
    {
        const TBitmap32& frame = Player.Frame();
        TRect area;
        for (int y = 0; y < frame.Height(); ++y) {
            const std::span row(frame.ConstScanLine(y), frame.Width());
            const auto left = int(std::find(row.begin(), row.end(), color) - row.begin());
            area = area.United({left, y, int(row.rend() - std::find(row.rbegin(), row.rend(), color)), y + 1});
        }
        return area;
    }
};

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
