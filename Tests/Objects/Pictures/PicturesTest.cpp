/*
 * Plays, stores, previews and drags picture, collage and particle objects, and checks them by
 * frame pixels, return values and record bytes. A typical test adds an object to Show.Objects,
 * calls Prepare, then Pass with a time, and reads the result back from Player.Frame(). That frame
 * is shared and keeps its pixels between passes, so tests clear it wherever older drawing would
 * spoil a measurement. Record tests compare whole byte arrays, so a lost field shows up without
 * being named.
 */
#include "Tests/Support/Pictures.h"

#include "Chore/Document/FileDecrypter.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SlideShowThumbnail.h"
#include "Objects/Pictures/MergeSlideShowObject.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Transitions/WipeTransitions.h"
#include "Tests/Support/Metadata.h"
#include "Tests/Support/Playing.h"

#include <QScopeGuard>

namespace Lumora::Testing {
namespace {

/// Matches a TColor32 whose colour channels lie within rounding of the given one's.
MATCHER_P(IsNear, color, "")
{
    // Shifts 0, 8 and 16 leave out the top byte, so alpha is not compared. The casts to int keep
    // the difference signed: 199 against 200 gives 1 instead of wrapping round.
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(int(arg >> shift & 0xFF) - int(color >> shift & 0xFF)) <= 1;
    });
}

class Pictures : public TStageTest {
protected:
    template <typename Object = TPicSlideShowObject>
    Object& AddPicture(int width, int height, TColor32 color = clRed32, TSlideShowObjectList* list = nullptr)
    {
        auto& picture = (list ? *list : Show.Objects).AddNew<Object>();
        // Counting up gives each picture a file of its own, 1.png, then 2.png, so pictures of
        // different size or colour in one test do not overwrite each other.
        picture.SetFilename(PictureFile(QString::number(++m_files) + ".png", width, height, color));
        return picture;
    }

    /// At its own size, with nothing around it and no transition.
    TExtPicSlideShowObject& AddSprite(int width, int height)
    {
        auto& sprite = AddPicture<TExtPicSlideShowObject>(width, height);
        sprite.SetFillBorder(false);
        sprite.SetStretch(false);
        // A new object of this class starts with a random transition, which would make early
        // frames unpredictable.
        sprite.FreeTransition();
        return sprite;
    }

    TPreviewEditorInfo At(int x, int y) { return MouseAt(Player.Frame(), x, y); }

private:
    int m_files = 0;
};

TEST_F(Pictures, BackgroundIsSavedWithAMarginAndRestored)
{
    TVisibleSlideShowObject object;
    // Saving widens the rectangle by one pixel on each side, so 10 becomes 9 and 110 becomes 111.
    // The frame is black when saved and red when restored, so the black area is exactly what was
    // put back.
    object.SaveBackground({10, 20, 110, 70}, Player);
    Player.Frame().Clear(clRed32);
    object.RestoreBackground(Player);
    EXPECT_EQ(object.RectAffected(), TRect(9, 19, 111, 71));
    EXPECT_EQ(AreaOf(clBlack32), object.RectAffected());

    Player.Frame().SetPixel(50, 50, clBlue32);
    // The request reaches beyond the frame on all sides, and the crop then narrows it without
    // adding a margin. The blue pixel set before saving must come back at 50, 50, which proves
    // that cropping does not shift the saved pixels.
    object.SaveBackground({-5, -5, 2000, 2000}, Player);
    object.CropBackground({50, 50, 60, 60});
    Player.Frame().Clear(clRed32);
    object.RestoreBackground(Player);
    EXPECT_EQ(object.RectAffected(), TRect(50, 50, 60, 60));
    EXPECT_EQ(AreaOf(clBlue32), TRect(50, 50, 51, 51));
}

TEST_F(Pictures, ArePlacedAsStored)
{
    // Stretching 300 by 400 to the frame's height of 768 gives a width of 300 * 768 / 400 = 576,
    // so centred it starts at (1024 - 576) / 2 = 224. Unstretched, a width of 101 starts at 461.5,
    // cut to 461. The last picture is larger than the frame and covers it fully.
    const struct {
        QSize Size;
        TPlacementMode Mode;
        bool Stretch;
        TRect Expected;
    } cases[] = {{{300, 400}, pmCenter, true, {224, 0, 800, 768}},
                 {{300, 400}, pmTopRight, true, {448, 0, 1024, 768}},
                 {{101, 50}, pmBottomCenter, false, {461, 718, 562, 768}},
                 {{2000, 1000}, pmCenter, false, {0, 0, 1024, 768}}};
    for (const auto& [size, mode, stretch, expected] : cases) {
        auto& picture = AddPicture(size.width(), size.height());
        picture.SetPlacementMode(mode);
        picture.SetStretch(stretch);
        picture.SetFillColor(clBlue32);
        ASSERT_TRUE(Prepare(picture));
        // The result is the time left: 5000 - 1200 = 3800. Other tests get -1 where a path or a
        // transition is involved.
        EXPECT_EQ(Pass(picture, 1200), 3800);
        EXPECT_EQ(AreaOf(clRed32), expected);
        // The fill colour covers whatever the picture leaves free, so the red of the previous case
        // is gone and the frame needs no clearing between cases.
        EXPECT_EQ(Pixel(0, 0), expected.Left > 0 ? clBlue32 : clRed32);
        EXPECT_EQ(picture.RectAffected(), Player.Frame().BoundsRect());
    }
}

TEST_F(Pictures, BlendModesAndTheLastFrameStays)
{
    // The backdrop is 100, 150, 50 and the picture 200, 100, 50 at half alpha, which only
    // bmTransparent uses: red becomes 150. bmAdd caps 300 at 255, bmSub takes the backdrop from
    // the picture and stops at 0, and bmModulate gives 200 * 100 / 256 = 78.
    const std::pair<TBlendMode, TColor32> cases[] = {{bmOpaque, 0xC86432}, {bmTransparent, 0x967D32}, {bmAdd, 0xFFFA64},
                                                     {bmSub, 0x640000},    {bmModulate, 0x4E3A09},    {bmMin, 0x646432},
                                                     {bmMax, 0xC89632}};
    for (const auto& [mode, expected] : cases) {
        Player.Frame().Clear(Color32(100, 150, 50));
        auto& picture = AddPicture(4, 3, Color32(200, 100, 50, 128));
        picture.SetBlendMode(mode);
        ASSERT_TRUE(Prepare(picture));
        Pass(picture, 0);
        // Time 5001 lies past the duration of 5000, yet the picture must still be there. It must
        // not be blended onto its own earlier result either: with bmAdd, green would then reach
        // 255 instead of 250.
        Pass(picture, 5001, true);
        EXPECT_EQ(Pixel(500, 400) & 0xFFFFFF, expected) << int(mode);
    }
}

TEST_F(Pictures, FollowTheirPathAndFadeWithoutATrail)
{
    auto& sprite = AddSprite(200, 100);
    sprite.CreateZoomable();
    ASSERT_TRUE(Prepare(sprite));
    // A zoom that was only created, without further keys, does not count as movement, so the
    // remaining time is still reported.
    EXPECT_EQ(Pass(sprite, 1000), 4000);

    sprite.CreateMoveable();
    sprite.GetMoveable()->AddKey(1000, {500'000, 500'000});
    sprite.SetPlacement({0, 0, 0.5, 0.5});
    // Path values are millionths of the frame and mark the picture's centre. Setting the placement
    // therefore moves the first key to a quarter, 250'000, in both directions.
    EXPECT_EQ(sprite.GetMoveable()->Key(0).Value, TVector2D(250'000, 250'000));
    Pass(sprite, 0);
    EXPECT_EQ(Pass(sprite, 1000), -1);
    // The centre is at 512, 384, so a 200 by 100 sprite starts at 412, 334. An exact match also
    // shows that the drawing from time 0 was erased.
    EXPECT_EQ(AreaOf(clRed32), Bounds(412, 334, 200, 100));

    sprite.CreateTransparency();
    sprite.GetTransparency()->AddKey(0, 128);
    Pass(sprite, 1000);
    // Half opacity over black gives 128. Had the full red of the previous pass stayed underneath,
    // the result would still be 255.
    EXPECT_EQ(AreaOf(Color32(128, 0, 0)), Bounds(412, 334, 200, 100));
}

TEST_F(Pictures, EnterWithTheirTransitionUnlessTheShowHasThemOff)
{
    auto& picture = AddPicture<TExtPicSlideShowObject>(4, 3);
    picture.SetTransition(std::make_unique<TAlphablendingTransitionPlugin>());
    ASSERT_TRUE(Prepare(picture));
    // The record is kept to show at the end that switching transitions off for the show leaves the
    // picture's own transition stored.
    const QByteArray record = RecordOf(picture);
    EXPECT_EQ(Pass(picture, 1000), -1);
    EXPECT_EQ(Pixel(9, 9), Color32(127, 0, 0));
    EXPECT_EQ(Pass(picture, 2001), 2999);
    EXPECT_EQ(Pixel(9, 9), clRed32);

    Show.SlideShowProperties.TransitionsOff = true;
    ASSERT_TRUE(Prepare(picture));
    EXPECT_EQ(Pass(picture, 0), 5000);
    EXPECT_EQ(RecordOf(picture), record);
}

TEST_F(Pictures, Records)
{
    // The flag is static and shared by all pictures, so the guard resets it even if an ASSERT
    // leaves the test early. While it is off, setting a name does not read metadata.
    PicSlideShowObject::LoadEXIFImmediately = false;
    const auto restore = qScopeGuard([] { PicSlideShowObject::LoadEXIFImmediately = true; });
    TPicSlideShowObject plain;
    TExtPicSlideShowObject extended;
    plain.SetFilename("a.jpg");
    extended.SetFilename("a.jpg");
    const QByteArray name = Hex("05000000") + "a.jpg" + Hex("00");
    const QByteArray placement = Hex("0000000000000000 0000000000000000 000000000000F03F 000000000000F03F");
    EXPECT_EQ(RecordOf(plain).size(), 72);
    EXPECT_TRUE(RecordOf(plain).endsWith(Hex("01 00") + placement + Hex("01 01 000000FF 00") + name));
    EXPECT_EQ(RecordOf(extended).mid(62), Hex("08000000 00000000").repeated(4) + Hex("28000000 01000000 17000000")
                                              + "TRandomTransitionPlugin" + Hex("01 D0070000") + name);

    extended.CreateRotateable();
    extended.GetRotateable()->AddKey(5, 9000);
    extended.CreateMoveable();
    extended.SetBlendMode(bmMax);
    extended.SetTransition(std::make_unique<TBlindTransitionPlugin>());
    const QByteArray record = RecordOf(extended);
    TExtPicSlideShowObject loaded;
    ASSERT_TRUE(LoadRecord(loaded, record));
    // The bytes pass through loading and then cloning, so a value dropped by either step makes the
    // records differ.
    EXPECT_EQ(RecordOf(*loaded.Clone()), record);

    // Every shorter prefix, including the empty one, must be refused. The same object takes all
    // attempts, so a failed load must leave it usable for the next.
    for (int size = 0; size < record.size(); ++size)
        EXPECT_FALSE(LoadRecord(loaded, record.left(size))) << size;
}

TEST_F(Pictures, StoredClassOfAnotherKindIsNoTransition)
{
    TExtPicSlideShowObject picture;
    // The name shrinks from 23 to 17 letters, and both the count before it and the enclosing size
    // drop by the same 6, so the rest of the record still lines up.
    const QByteArray record = RecordOf(picture).replace(Hex("28000000 01000000 17000000") + "TRandomTransitionPlugin",
                                                        Hex("22000000 01000000 11000000") + "TTimeIntegerValue");
    ASSERT_TRUE(LoadRecord(picture, record));
    // The object had its default transition before loading. The foreign class is dropped without
    // failing the record, and the default does not survive in its place.
    EXPECT_EQ(picture.Transition(), nullptr);
}

TEST_F(Pictures, ThatCannotBeShownFailToPrepareAndPreviewAsACross)
{
    auto& picture = AddPicture(4, 3);
    picture.SetPlacement({0, 0, NAN, 1});
    EXPECT_FALSE(Prepare(picture));
    picture.SetPlacement({0, 0, 1e6, 1e6});
    for (const bool fillBorder : {true, false}) {
        picture.SetFillBorder(fillBorder);
        // The flag doubles as the expected result: a placement a million times the frame's size
        // can be prepared with the border filled, but not without it.
        EXPECT_EQ(Prepare(picture), fillBorder) << fillBorder;
    }
    // The loop ends with the flag off; turning it on again leaves the missing file as the reason
    // for the next failure.
    picture.SetFillBorder(true);

    picture.SetPlacement({0.25, 0.25, 0.75, 0.75});
    picture.SetFilename("x.jpg");
    EXPECT_FALSE(Prepare(picture));
    ASSERT_TRUE(picture.InitializePreview(Player.Frame()));
    picture.Draw(Player.Frame(), false);
    // The preview initialises although Prepare fails. The white frame follows the placement: 0.25
    // * 1024 = 256 and 0.25 * 768 = 192.
    EXPECT_EQ(AreaOf(clWhite32), TRect(256, 192, 768, 576));

    picture.SetFilename(PictureFile("y.png", 4, 3, clRed32));
    EXPECT_FALSE(picture.PreviewInitialized());
}

TEST_F(Pictures, CrossTellsWhyThereIsNoPicture)
{
    // Right of the cross's lines and below its frame lies only the text: white over a black copy a pixel further on,
    // without shades.
    const auto textEnd = [&](const QString& name) {
        auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
        picture.SetPlacement({0.25, 0.25, 0.75, 0.75});
        picture.SetFillBorder(false);
        picture.SetFilename(name);
        EXPECT_TRUE(picture.InitializePreview(Player.Frame()));
        // Blue marks pixels that the drawing did not touch, so the frame is cleared after the
        // preview is initialised and before it is drawn.
        Player.Frame().Clear(clBlue32);
        picture.Draw(Player.Frame(), false);
        int end = 0;
        int shadows = 0;
        for (int y = 194; y < 216; ++y) {
            for (int x = 290; x < 700; ++x) {
                const TColor32 pixel = Pixel(x, y);
                EXPECT_THAT(pixel, testing::AnyOf(clBlue32, clWhite32, clBlack32)) << x << ' ' << y;
                if (pixel == clBlack32) {
                    EXPECT_EQ(Pixel(x - 1, y - 1), clWhite32) << x << ' ' << y;
                    ++shadows;
                }
                if (pixel == clWhite32)
                    end = std::max(end, x);
            }
        }
        // Without this check, an area with no text at all would pass the tests on single pixels.
        EXPECT_GT(shadows, 0);
        return end;
    };
    Folder.Write("bad.jpg", "kein Bild");
    const int noFile = textEnd("");
    const int missing = textEnd("x.jpg");
    const int unreadable = textEnd("bad.jpg");
    // The rightmost white column stands for the length of each text, so the order shows three
    // different messages without fixing their wording. Since end starts at 0, the last check
    // proves that even the shortest one was drawn.
    EXPECT_GT(missing, noFile);
    EXPECT_GT(noFile, unreadable);
    EXPECT_GT(unreadable, 290);
}

TEST_F(Pictures, LoadFromAContainer)
{
    TQBFFile container(Folder.Path("pack"), ssStreamCreate);
    container.SetFormat(0x503);
    container.SetFileFormatVersion(0x101);
    container.WriteChunk(0x201, [&] {
        container.WriteString(EncryptBinaryStringRotation("a.b.jpg"));
        container.WriteByte(0);
        container.Stream().WriteBytes(JPEGFile(8, 6));
    });
    container.Close();

    auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
    // The part between the question marks names the container file and the number selects an
    // entry: 32 loads, while 33 is not found and sets the load error.
    picture.SetFilename(EncryptBinaryStringRotation("?pack?32"));
    EXPECT_TRUE(Prepare(picture));
    picture.SetFilename(EncryptBinaryStringRotation("?pack?33"));
    EXPECT_FALSE(Prepare(picture));
    EXPECT_TRUE(picture.LoadError());
}

TEST_F(Pictures, ThumbnailsBelongToTheFile)
{
    auto& picture = Show.Objects.AddNew<TExtPicSlideShowObject>();
    Folder.Write("a.jpg", JPEGFile(400, 300));
    picture.SetFilename("a.jpg");
    TSlideShowThumbnailInfo info;
    info.Init(picture);

    const auto detached = picture.Clone();
    // A copy without an owner can build the thumbnail, and Assign then carries it over to the
    // original. The owner is put back before that.
    detached->SetOwner(nullptr);
    EXPECT_TRUE(dynamic_cast<IThumbnail&>(*detached).CreateThumbnail(info));
    detached->SetOwner(picture.Owner());
    picture.Assign(*detached);
    EXPECT_TRUE(picture.IsThumbnailUpToDate(info));
    // The height is limited to 80, so the width is 80 * 400 / 300 = 106.67, cut to 106.
    EXPECT_EQ(SizeOf(*picture.ThumbNail(0, 0)), QSize(106, 80));

    // A file that was moved keeps its thumbnail, and nobody is told.
    bool told = false;
    picture.OnChange = [&](TSlideShowObject*, TUpdateItemMoreInfo, TObject*) { told = true; };
    picture.ChangeFilename(Folder.Path("a.jpg"), "b.jpg");
    // An empty old name must match nothing, or this call would rename the picture a second time.
    picture.ChangeFilename("", "c.jpg");
    EXPECT_EQ(picture.GetRawFilename(), "b.jpg");
    EXPECT_TRUE(picture.ThumbnailCreated());
    EXPECT_FALSE(told);

    // Unlike ChangeFilename, SetFilename drops the thumbnail.
    picture.SetFilename("missing.WMV");
    EXPECT_FALSE(picture.ThumbnailCreated());
    EXPECT_FALSE(picture.CanCreateThumbnailThreadSave());
    EXPECT_FALSE(picture.CreateThumbnail(info));
}

TEST_F(Pictures, MetadataBelongsToTheFile)
{
    // A JPEG file starts with a two-byte marker, and the Exif segment goes directly behind it,
    // hence position 2.
    Folder.Write("a.jpg", JPEGFile(30, 20).insert(2, ExifSegment()));
    auto& picture = Show.Objects.AddNew<TPicSlideShowObject>();
    picture.SetFilename("a.jpg");
    ASSERT_EQ(picture.ExifStatus(), esOk);

    // Stored metadata comes back without the file.
    const QByteArray record = RecordOf(picture);
    QFile::remove(Folder.Path("a.jpg"));
    ASSERT_TRUE(LoadRecord(picture, record));
    EXPECT_TRUE(picture.HasExif());

    PicSlideShowObject::LoadEXIFImmediately = false;
    const auto restore = qScopeGuard([] { PicSlideShowObject::LoadEXIFImmediately = true; });
    picture.SetFilename("b.jpg");
    EXPECT_EQ(picture.ExifStatus(), esNotLoaded);
    EXPECT_TRUE(RecordOf(picture).endsWith(Hex("05000000") + "b.jpg" + Hex("00")));
    // The file is created only after the status was checked, so GetExif must read it on demand.
    Folder.Write("b.jpg", JPEGFile(30, 20).insert(2, ExifSegment()));
    EXPECT_NE(picture.GetExif(), nullptr);
    EXPECT_EQ(picture.ExifStatus(), esOk);

    // Reading again tells whether the file still has metadata.
    EXPECT_TRUE(picture.ReloadEXIF());
    Folder.Write("b.jpg", JPEGFile(30, 20));
    EXPECT_FALSE(picture.ReloadEXIF());
    EXPECT_EQ(picture.ExifStatus(), esFailed);
}

TEST_F(Pictures, AreDraggedInThePreview)
{
    auto& picture = AddPicture<TExtPicSlideShowObject>(4, 3);
    picture.SetBlendMode(bmModulate);
    picture.SetFillBorder(false);
    picture.InitializePreview(Player.Frame());
    // This click comes before the placement changes, so the drag below also checks that it starts
    // from the new placement.
    picture.MouseDown(At(9, 9));
    picture.MouseUp(At(9, 9));
    picture.SetPlacement({0, 0, 0.5, 0.5});
    picture.CreateMoveable();
    TUpdateItemMoreInfo heard;
    picture.OnChange = [&](TSlideShowObject*, TUpdateItemMoreInfo more, TObject*) { heard = more; };

    EXPECT_TRUE(Drag(picture, At(100, 100), At(356, 292)));
    // The mouse moves by 256 and 192 pixels, a quarter of the frame each way. The placement shifts
    // by 0.25 and the path's first key by 250'000.
    EXPECT_EQ(picture.Placement(), TDoubleRect(0.25, 0.25, 0.75, 0.75));
    EXPECT_EQ(picture.GetMoveable()->Key(0).Value, TVector2D(500'000, 500'000));
    EXPECT_EQ(heard, TUpdateItemMoreInfo{uimPositionChanged});
    Player.Frame().Clear(clWhite32);
    picture.Draw(Player.Frame(), false);
    // Modulating with white loses one step, 255 * 255 / 256 = 254.
    EXPECT_EQ(AreaOf(Color32(254, 0, 0)), TRect(256, 192, 768, 576));

    picture.MouseDown(At(512, 384));
    EXPECT_EQ(picture.GetSelectedMovePoint(), 0);
    ASSERT_TRUE(LoadRecord(picture, RecordOf(picture)));
    // The selection is an index into the path. Loading and Assign both replace the object's
    // content, so both must reset it to -1, meaning no point.
    EXPECT_EQ(picture.GetSelectedMovePoint(), -1);
    picture.MouseDown(At(512, 384));
    picture.Assign(*picture.Clone());
    EXPECT_EQ(picture.GetSelectedMovePoint(), -1);
}

TEST_F(Pictures, PreviewMarksTheSelectionAndThePath)
{
    auto& picture = AddPicture<TExtPicSlideShowObject>(4, 3);
    picture.SetPlacement({0.25, 0.25, 0.75, 0.75});
    picture.CreateMoveable();
    picture.GetMoveable()->AddKey(1000, {625'000, 500'000});
    // The second key lies at 0.625 * 1024 = 640 and 0.5 * 768 = 384, so this press selects it; the
    // first key stays at the centre, 512, 384.
    EXPECT_TRUE(picture.MouseDown(At(640, 384)));
    Player.Frame().Clear(clBlack32);
    picture.AfterDrawObject(At(0, 0));

    // Handles at a corner and at the middles of the edges; the selected point orange, the other one white.
    for (const TPoint handle : {TPoint{254, 190}, {510, 190}, {254, 382}, {766, 574}})
        EXPECT_THAT(Pixel(handle.X, handle.Y), IsNear(Color32(200, 200, 200))) << handle.X << ' ' << handle.Y;
    // The path points are sampled 4 pixels up and left of their centres, at 508 and 636. The last
    // check, inside the rectangle but away from any mark, shows that the picture itself is not
    // drawn here.
    EXPECT_THAT(Pixel(508, 380), IsNear(Color32(120, 120, 120)));
    EXPECT_THAT(Pixel(636, 380), IsNear(Color32(120, 67, 0)));
    EXPECT_EQ(Pixel(400, 380), clBlack32);
}

TEST_F(Pictures, CollageDrawsEachWorkingChildOnce)
{
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    auto& inner = collage.CreateCollection().AddNew<TMergeSlideShowObject>();
    auto& child = AddPicture(4, 3, Color32(255, 0, 0, 128), &inner.CreateCollection());
    child.SetPlacement({0, 0, 0.5, 0.5});
    for (auto* object : std::initializer_list<TBaseBitmapSlideShowObject*>{&collage, &inner, &child}) {
        object->SetFillBorder(false);
        object->SetBlendMode(bmTransparent);
    }
    // A child that cannot be loaded must not keep the collage from being prepared or drawn.
    collage.Collection()->AddNew<TPicSlideShowObject>().SetFilename("missing.jpg");
    collage.FreeTransition();
    collage.SetDuration(700);
    // The duration reaches through the inner collage to its child.
    EXPECT_EQ(child.GetDuration(), 700);

    for (int playback = 0; playback < 2; ++playback) {
        Player.Frame().Clear(clBlue32);
        ASSERT_TRUE(Prepare(collage));
        Pass(collage, 0);
        // Half-transparent red over blue gives 128, 0, 127. If the child were blended twice, in
        // one pass or after the second Prepare, red would rise to about 192.
        EXPECT_EQ(AreaOf(Color32(128, 0, 127)), TRect(0, 0, 512, 384));
        EXPECT_EQ(Pixel(900, 700), clBlue32);
    }

    collage.SetBlendMode(bmOpaque);
    collage.SetFillColor(clLime32);
    Prepare(collage);
    Pass(collage, 0);
    // An opaque collage paints its fill colour where no child drew, even with border filling off.
    EXPECT_EQ(Pixel(900, 700), clLime32);

    collage.SetText("Urlaub");
    TMergeSlideShowObject loaded;
    // Without its last 14 bytes and read as version 0x304, the record yields no text, so the
    // caption falls back to the default.
    ASSERT_TRUE(LoadRecord(loaded, RecordOf(collage).chopped(14), 0x304));
    EXPECT_EQ(loaded.ObjectCaption(), "Collage");
    // The count includes nested objects: the inner collage, its child and the missing picture.
    EXPECT_EQ(collage.Clone()->ChildList()->GetTotalCount(), 3);
}

TEST_F(Pictures, AnOpaqueCollageIsOpaqueWhereverAChildLeftItsOwnAlpha)
{
    auto& collage = Show.Objects.AddNew<TMergeSlideShowObject>();
    collage.FreeTransition();
    collage.SetDuration(700);
    auto& child = AddPicture(4, 3, Color32(255, 0, 0, 128), &collage.CreateCollection());
    child.SetPlacement({0, 0, 0.5, 1});
    child.SetFillBorder(false);
    child.SetBlendMode(bmAdd);  // which keeps the child's alpha in what it is drawn into
    Player.Frame().Clear(clBlue32);
    ASSERT_TRUE(Prepare(collage));
    Pass(collage, 0);
    // Whatever is drawn over the frame later blends by the alpha that the collage leaves in it.
    EXPECT_EQ(Pixel(256, 384), clRed32);
}

TEST_F(Pictures, ParticlesDriftAndLeaveNoTrail)
{
    auto& snow = Show.Objects.AddNew<TParticleSlideShowObject>();
    EXPECT_TRUE(
        RecordOf(snow).endsWith(Hex("00000000 14000000 E4CB9640 CDCCCC3D 00000000 CDCCCC3D 01 CDCCCC3D 0000003F")));
    snow.AddFilename("missing.png");
    EXPECT_FALSE(Prepare(snow));
    snow.AddFilename(PictureFile("flake.png", 200, 100, clRed32));
    snow.Angle = 0;
    snow.MoveKind = pmNone;
    ASSERT_TRUE(Prepare(snow));

    const TRect screen = Player.Frame().BoundsRect();
    // This reference points into the object's own particles, so Prepare is not called again until
    // the last use of it. The rectangle at time 0 is copied before the next pass moves the
    // particle.
    const TParticle& slowest = **std::ranges::min_element(snow.Particles(), {}, &TParticle::Travelled);
    Pass(snow, 0);
    const TRect before = slowest.ParticleRect(screen);
    Pass(snow, 1000);
    EXPECT_EQ(QSize(before.Width(), before.Height()), QSize(77, 38));
    // At angle 0 only x changes. The distance is not a whole number of pixels, so rounding gives
    // 144 or 145.
    EXPECT_THAT(slowest.ParticleRect(screen), testing::AnyOf(before.Moved(144, 0), before.Moved(145, 0)));

    const TRect drawn = AreaOf(clRed32);
    snow.RestoreBackground(Player);
    EXPECT_EQ(snow.RectAffected(), drawn);
    // The whole frame must equal an untouched black one, so neither pass may leave a pixel behind.
    EXPECT_TRUE(Player.Frame().SamePixels({1024, 768, clBlack32}));

    // An empty new name removes the entry, which makes the second file the first.
    snow.ChangeFilename("missing.png", "");
    EXPECT_EQ(snow.GetFilename(), Folder.Path("flake.png"));
    snow.Angle = INFINITY;
    EXPECT_TRUE(Prepare(snow));
    // An infinite angle is tolerated, but a particle count this large must be refused by Prepare.
    snow.ParticleCount = MaxInt;
    EXPECT_FALSE(Prepare(snow));
}

}  // namespace
}  // namespace Lumora::Testing
