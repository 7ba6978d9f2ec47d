/*
 * Checks the settings groups of a document: their stored bytes, their defaults and how they treat
 * values they do not know. Stored and Load pass a group through a memory stream with fixed format
 * and version numbers, so the byte strings can be compared directly. Class references are stored
 * by name and resolved against the registered classes, which is why registrations come before the
 * settings that use them. The remaining tests cover fitting the document's thumbnail and resolving
 * the logo's file name against the document's folder.
 */
#include "Chore/Document/SlideShowProperties.h"

#include "Chore/Document/CustomTransitionPlugin.h"
#include "Chore/Document/SlideShowInfoProperties.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Platform/Codecs/JPEGImage.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/FakePlayer.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// A second player class, so that a chosen player can be told from the default one.
class TSecondPlayer : public TFakePlayer {
    LUMORA_CLASS(TSecondPlayer, TFakePlayer)
};

class TQuiet : public TCustomTransitionPlugin {
    LUMORA_CLASS(TQuiet, TCustomTransitionPlugin)
};

class TLoud : public TCustomTransitionPlugin {
    LUMORA_CLASS(TLoud, TCustomTransitionPlugin)
public:
    // Puts the class on the excluded list of newly made settings; TQuiet leaves the flag alone and
    // stays off it.
    TLoud() { AllowRandom = false; }
};

QByteArray Stored(const TProperties& group)
{
    // The group is written bare, without file header or chunk; the two numbers are the format and
    // version that Load has to pass as well.
    TMemoryStream memory;
    EXPECT_TRUE(group.SaveToStream(memory, 0x501, 0x305));
    return memory.Data();
}

bool Load(TProperties& group, const QByteArray& bytes)
{
    TMemoryStream memory(bytes);
    return group.LoadFromStream(memory, 0x501, 0x305);
}

TEST(DocumentSettings, AreExactToTheByte)
{
    TSlideShowProperties settings;
    // The default exclusions depend on which transitions are registered, so they are cleared to
    // get fixed bytes.
    settings.ExcludedTransitions.clear();
    // Each block begins with its size, which includes the four size bytes: 0x15 is 21, made of 4 +
    // 4 + 5 + 8, and the later blocks are 5, 9 and 8 long.
    EXPECT_EQ(Stored(settings), Hex("15000000 88130000 01 01 00 00 01 04000000 03000000  05000000 00"
                                    "09000000 00 00000000  08000000 00000000"));
    EXPECT_EQ(Stored(TSlideShowLogoProperties()), Hex("01 00000000 88130000 01 01"));

    TSlideShowInfoProperties info;
    info.Author = "A";
    info.Title = "B";
    info.Description = "C";
    info.Copyright = "D";
    info.SetThumbnailJPEGStream(Hex("FFD8"));
    // The four texts are preceded by their bare length, but the picture's number counts itself: 4
    // + 2 gives 6.
    EXPECT_EQ(Stored(info), Hex("01000000 41 01000000 42 01000000 43 01000000 44 06000000 FFD8"));
}

TEST(DocumentSettings, KeepUnknownQualitiesAndEndModesAndDropUnknownClasses)
{
    // Must stand before the settings, whose default player and exclusions are taken from the
    // registered classes.
    const TRegistration classes{TQuiet::Class(), TLoud::Class(), TFakePlayer::Class(), TSecondPlayer::Class()};
    TSlideShowProperties settings;
    EXPECT_EQ(settings.SlideShowPlayerClass, TFakePlayer::Class());
    EXPECT_THAT(settings.ExcludedTransitions, AllOf(Contains(TLoud::Class()), Not(Contains(TQuiet::Class()))));
    settings.SetSlideShowPlayerClass(TSecondPlayer::Class());
    EXPECT_EQ(static_cast<TSlideShowProperties&>(*settings.Clone()).SlideShowPlayerClass, TSecondPlayer::Class());

    // Quality 7 and end-of-show mode 7 come from a later writer.
    const QByteArray first = Hex("15000000 E8030000 07 09 03 07 00 00000000 09000000  05000000 01");
    // The exclusion block is 0x2B, or 43 bytes: 4 + 1 + 4, then three names of 9, 10 and 15 bytes
    // with their lengths. TGone is not registered and TBeepAction is no transition, so TQuiet
    // alone remains. The last block names TLoud, which is no player, so the default player
    // returns; its size of 14 also covers the stray "!", which is skipped.
    ASSERT_TRUE(Load(settings, first + Hex("2B000000 01 03000000 05000000") + "TGone" + Hex("06000000") + "TQuiet"
                                   + Hex("0B000000") + "TBeepAction" + Hex("0E000000 05000000") + "TLoud!"));
    // The unknown numbers are written back as they were read, so saving here does not lose a later
    // writer's choice.
    EXPECT_TRUE(Stored(settings).startsWith(first));
    EXPECT_EQ(int(settings.SlideShowEnd), 7);
    EXPECT_TRUE(settings.TransitionsOff);
    EXPECT_THAT(settings.ExcludedTransitions, ElementsAre(TQuiet::Class()));
    EXPECT_EQ(settings.SlideShowPlayerClass, TFakePlayer::Class());
    EXPECT_EQ(settings.GetPreviewStretchFilter(), sfLanczos);

    const std::tuple<int, TStretchFilter, TStretchFilter> filters[] = {{0, sfMitchell, sfMitchell},
                                                                       {1, sfMitchell, sfNearest},
                                                                       {2, sfLinear, sfNearest},
                                                                       {3, sfNearest, sfNearest},
                                                                       {7, sfLinear, sfSpline}};
    // A filter that no fixed quality in the table yields, so it appears just where the custom
    // setting is used: for the unknown quality 7.
    settings.CustomTransitionStretchFilter = sfSpline;
    for (const auto& [quality, picture, transition] : filters) {
        settings.QualityMode = TSlideShowQualityMode(quality);
        EXPECT_EQ(settings.GetStretchFilter(), picture);
        EXPECT_EQ(settings.GetTransitionStretchFilter(), transition);
    }
}

TEST(DocumentInfo, PictureIsFittedAndReplacedOnlyOnSuccess)
{
    const TTempFolder folder;
    TSlideShowInfoProperties info;
    // Pictures are scaled to fit 200 by 150 with their proportions kept, small ones upwards too:
    // 100 by 50 doubles. 900 by 1 would shrink to a height of 0.22, which is raised to 1.
    const std::pair<QSize, QSize> cases[] = {{{1000, 1000}, {150, 150}}, {{100, 50}, {200, 100}}, {{900, 1}, {200, 1}}};
    for (const auto& [size, fitted] : cases) {
        TBitmap(size.width(), size.height()).SaveToFile(folder.Path("a.bmp"));
        ASSERT_TRUE(info.SetThumbnail(folder.Path("a.bmp")));
        EXPECT_EQ(info.GetThumbnail()->ToBitmap().Image().size(), fitted);
    }
    // Two bytes are no complete bitmap; the call fails and the previous picture stays.
    EXPECT_FALSE(info.SetThumbnail(folder.Write("damaged.bmp", "BM")));
    EXPECT_NE(info.GetThumbnail(), nullptr);
    info.DefaultValues();
    EXPECT_EQ(info.GetThumbnail(), nullptr);

    ASSERT_TRUE(info.SetThumbnail(folder.Path("a.bmp")));
    EXPECT_TRUE(info.SetThumbnail(""));
    EXPECT_EQ(info.GetThumbnail(), nullptr);
}

TEST(DocumentLogo, IsFoundBesideTheDocument)
{
    const TTempFolder folder;
    const QString picture = folder.Write("logo.png");
    TSlideShow show;
    // The document is never written; its name merely supplies the folder for relative logo names.
    show.SetFilename(folder.Path("a.qsx"));
    TSlideShowLogoProperties& logo = show.LogoProperties;
    EXPECT_THAT(logo.GetAllFilenames(), ElementsAre());
    EXPECT_THAT(logo.GetAllRawFilenames(), ElementsAre(""));

    logo.AddFilename("logo.png");
    EXPECT_THAT(logo.GetAllFilenames(), ElementsAre(picture));
    // The name differs in case and does not match here, so nothing is replaced.
    logo.ChangeFilename("LOGO.png", "other.png");
    EXPECT_EQ(logo.Filename, "logo.png");
    // The stored name is relative, yet the full path of the same file matches it.
    logo.ChangeFilename(picture, "other.png");
    EXPECT_EQ(logo.Filename, "other.png");
    logo.ChangeFilename("", "none.png");
    EXPECT_EQ(logo.Filename, "other.png");
}

}  // namespace
}  // namespace Lumora::Testing
