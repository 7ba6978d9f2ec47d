#include "MiscUnits/KCompress.h"

#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Random.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

using namespace KCompress;

const QByteArray Header = "LZK00" + Hex("00000000");

QByteArray Through(void (*routine)(TStream&, TStream&, const TProgressEvent&), const QByteArray& bytes)
{
    TMemoryStream source(bytes);
    TMemoryStream dest;
    routine(source, dest, {});
    return dest.Data();
}

TEST(LZK, WritesExactlyTheseTokens)
{
    QByteArray distinct(128, 0);
    std::iota(distinct.begin(), distinct.end(), 0);
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"abcabcabc", Hex("06 616263 0730")},
        {QByteArray(30, 'a'), Hex("02 61 03F0 0380")},
        {"abc1abc2abc", Hex("08 61626331 0900 02 32 0900")},  // of equal matches the nearer one
        {distinct, Hex("FE") + distinct.left(127) + Hex("02 7F")},
    };
    for (const auto& [input, tokens] : cases)
        EXPECT_EQ(Through(LZKCompressStream, input), Header + tokens);
}

TEST(LZK, RoundTripsFarBeyondTheWindow)
{
    for (const int alphabet : {1, 3, 40, 256}) {
        QByteArray block(2040, 0);
        std::ranges::generate(block, [&] { return char(Random(alphabet)); });
        const QByteArray input = block.repeated(5) + block.left(1900).repeated(5);
        EXPECT_EQ(Through(LZKDecompressStream, Through(LZKCompressStream, input)), input) << alphabet;
    }
}

TEST(LZK, DamagedStreamsAreRefusedAndReplaceNoFile)
{
    for (const QByteArray& bad : {Header.left(8), "X" + Header, Header + Hex("04 61"), Header + Hex("02 61 03"),
                                  Header + Hex("02 61 0100"), Header + Hex("02 61 0500")})
        EXPECT_THROW(Through(LZKDecompressStream, bad), EKCompressError);

    const TTempFolder folder;
    EXPECT_THROW(LZKDecompressFile(folder.Write("bad", Header + Hex("04 61")), folder.Write("out", "old")),
                 EKCompressError);
    EXPECT_EQ(ReadFileBytes(folder.Path("out")), "old");

    TMemoryStream stream("X" + Header);
    EXPECT_FALSE(IsLZKCompressedStream(stream));
    stream.SetPosition(1);
    EXPECT_TRUE(IsLZKCompressedStream(stream));
    EXPECT_EQ(stream.Position(), 1);
}

}  // namespace
}  // namespace Lumora::Testing
