/*
 * Tests a registry kept in the program's own store, by writing through one object and reading
 * through another. Values are typed and names ignore case. The second test uses names that would
 * lead elsewhere if they were used as file paths unchanged.
 */
#include "Platform/Runtime/Registry.h"

#include "Platform/Runtime/Files.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

TEST(Registry, KeepsTypedValuesUnderNamesThatIgnoreCase)
{
    TRegistry writer;
    EXPECT_FALSE(writer.OpenKey(R"(Software\Typed)", false));
    EXPECT_THROW(writer.WriteInteger("Count", 1), ERegistryException);
    ASSERT_TRUE(writer.OpenKey(R"(Software\Typed)", true));
    writer.WriteInteger("Count", 1);
    // Replaces the value written just before. The first spelling, "Count", is the one listed
    // later.
    writer.WriteInteger("COUNT", MinInt);
    writer.WriteString("Town", "Łódź");
    // The empty name is a name like any other, and empty data still makes a value.
    writer.WriteBinaryData("", {});

    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly("software/TYPED"));
    EXPECT_THAT(reader.GetValueNames(), testing::UnorderedElementsAre("", "Count", "Town"));
    EXPECT_EQ(reader.ReadInteger("count"), MinInt);
    EXPECT_EQ(reader.ReadString("town"), "Łódź");
    EXPECT_EQ(reader.ReadBinaryData(""), QByteArray());
    // A value of another type is not converted: reading it gives nothing, just as a missing one
    // does.
    EXPECT_FALSE(reader.ReadString("Count") || reader.ReadInteger("Town") || reader.ValueExists("Other"));
    EXPECT_THROW(reader.WriteInteger("Count", 2), ERegistryException);
    EXPECT_FALSE(TRegistry(HKEY_LOCAL_MACHINE).OpenKeyReadOnly("Software/Typed"));
}

TEST(Registry, NoNameLeadsOutOfTheStore)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("../../Outside", true));
    registry.WriteInteger("../100%2F", 1);
    // The name comes back unchanged, so "%2F" must not turn into a slash on the way.
    EXPECT_EQ(registry.GetValueNames(), QStringList{"../100%2F"});
    EXPECT_FALSE(DirectoryExists(SpecialFolder(TSpecialFolder::Config) + "Outside"));
}

}  // namespace
}  // namespace Lumora::Testing
