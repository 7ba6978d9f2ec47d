/*
 * Checks the stored bytes of the player's and the sound fade's properties, and that loading and
 * saving agree. Stored and Load wrap a memory stream and use the same format and version, unless a
 * test asks for an older version.
 */
#include "Chore/Player/PlayerProperties.h"

#include "Chore/Player/FadeSoundAction.h"
#include "Platform/Runtime/Stream.h"
#include "Tests/Support/TestPlayer.h"

namespace Lumora::Testing {
namespace {

QByteArray Stored(const TProperties& properties)
{
    TMemoryStream memory;
    EXPECT_TRUE(properties.SaveToStream(memory, 0x501, 0x305));
    return memory.Data();
}

bool Load(TProperties& properties, const QByteArray& bytes, int version = 0x305)
{
    TMemoryStream memory(bytes);
    return properties.LoadFromStream(memory, 0x501, version);
}

TEST(PlayerProperties, StoredForm)
{
    const TSlideShow show;
    auto* settings = show.PropertiesList.GetProperties<TStandardSlideShowPlayerProperties>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Stored(*settings), Hex("1C000000 10270000 00 20030000 58020000 20030000 58020000 01 00 01"
                                     "0B000000 02 01 00 3F 00 00 00"));

    // The numbers 1 to 5 all differ, so two fields swapped in loading would show in the width and
    // height below. Saving has to give the same bytes again.
    const QByteArray changed =
        Hex("1C000000 01000000 01 02000000 03000000 04000000 05000000 00 01 00 0B000000 03 00 01 02 01 00 01");
    ASSERT_TRUE(Load(*settings, changed));
    EXPECT_EQ(settings->WindowWidth, 4);
    EXPECT_EQ(settings->AllowControls, TAllowControls{acPause});
    EXPECT_EQ(Stored(*settings), changed);
    // One byte short is an error. The height read is still 5 afterwards, and the player takes it
    // over below.
    EXPECT_FALSE(Load(*settings, changed.chopped(1)));

    TTestPlayer player;
    player.SetPlayerProperties(*settings);
    EXPECT_EQ(player.PlayerProperties().WindowHeight, 5);
}

TEST(FadeSoundProperties, StoredForm)
{
    TFadeSoundProperties fade;
    EXPECT_EQ(Stored(fade), Hex("FF000000 D0070000 03"));
    // Version 0x303 holds the first value in one byte, the current form in four. Saving the clone
    // checks both the conversion and that a copy carries the values.
    ASSERT_TRUE(Load(fade, Hex("28 E8030000 02"), 0x303));
    EXPECT_EQ(Stored(*fade.Clone()), Hex("28000000 E8030000 02"));
}

}  // namespace
}  // namespace Lumora::Testing
