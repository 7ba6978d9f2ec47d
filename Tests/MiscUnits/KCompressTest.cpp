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

/// The matches of an LZK stream, each as the output position it starts at and its distance.
std::vector<std::pair<int, int>> Matches(const QByteArray& stream)
{
    std::vector<std::pair<int, int>> matches;
    int output = 0;
    for (qsizetype i = Header.size(); i < stream.size();) {
        const int first = Byte(stream[i]);
        if (first % 2 == 0) {
            output += first / 2;
            i += 1 + first / 2;
            continue;
        }
        const int token = first | Byte(stream[i + 1]) << 8;
        matches.emplace_back(output, (token & 0x0FFF) >> 1);
        output += (token >> 12) + 3;
        i += 2;
    }
    return matches;
}

TEST(LZK, SearchIsBoundedAsTheFormatPrescribes)
{
    // Forty later sightings of "x" push the first one out of its byte's candidate list.
    const auto afterSightings = [](int count) {
        QByteArray input = "xab";
        for (int i = 0; i < count; ++i)
            input += "x" + QByteArray(1, char(i));
        return input + "xab";
    };
    const std::pair<QByteArray, QByteArray> cases[] = {
        // A match of more than 8 bytes ends the search, though an older candidate would give 18.
        {"abcdefghijklmnopqr-abcdefghi+abcdefghijklmnopqr",
         Hex("26") + "abcdefghijklmnopqr-" + Hex("2760 022B 1560 3B60")},
        // One of 8 does not, so the older and longer one wins.
        {"abcdefghijkl-abcdefgh+abcdefghijkl", Hex("1A") + "abcdefghijkl-" + Hex("1B50 022B 2D90")},
        {afterSightings(39), Hex("A2") + afterSightings(39).chopped(3) + Hex("A300")},
        {afterSightings(40), Hex("AC") + afterSightings(40)},
    };
    for (const auto& [input, tokens] : cases)
        EXPECT_EQ(Through(LZKCompressStream, input), Header + tokens) << input.toHex(' ').toStdString();
}

TEST(LZK, LookAheadTakesItsShareOfTheWindow)
{
    // With 127 bytes read ahead, the window of 2048 leaves 1921 bytes of history. The filler repeats no three bytes
    // and shares none with the marker or the tail.
    QByteArray filler;
    for (int k = 0; k < 1000; ++k) {
        filler += char(k % 200);
        filler += char(200 + k / 200);
    }
    QByteArray marker(20, 0);
    std::iota(marker.begin(), marker.end(), char(205));
    QByteArray tail(200, 0);
    std::ranges::generate(tail, [i = 0]() mutable { return char(225 + i++ % 30); });
    for (const int distance : {1921, 1922}) {
        const QByteArray input = marker + filler.left(distance - marker.size()) + marker + tail;
        const auto matches = Matches(Through(LZKCompressStream, input));
        EXPECT_EQ(std::ranges::count(matches, std::pair(distance, distance)), distance == 1921 ? 1 : 0);
        EXPECT_EQ(Through(LZKDecompressStream, Through(LZKCompressStream, input)), input);
    }
}

TEST(LZK, ProgressFollowsTheSourceAfterEachStep)
{
    std::vector<std::pair<int, int>> heard;
    const TProgressEvent hear = [&](TObject*, int position, int size) { heard.emplace_back(position, size); };
    TMemoryStream plain(QByteArray("abcabcabc"));
    TMemoryStream packed;
    LZKCompressStream(plain, packed, hear);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{9, 9}, {9, 9}, {9, 9}, {9, 9}}));

    heard.clear();
    packed.SetPosition(0);
    TMemoryStream unpacked;
    LZKDecompressStream(packed, unpacked, hear);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{13, 15}, {15, 15}}));

    TLZKCompressor compressor;
    EXPECT_THAT([&] { compressor.Compress(); },
                testing::ThrowsMessage<EKCompressError>(testing::StrEq("Source stream is not defined")));
    compressor.Source = &plain;
    EXPECT_THAT([&] { compressor.Decompress(); },
                testing::ThrowsMessage<EKCompressError>(testing::StrEq("Destination stream is not defined")));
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

TEST(LZK, FilesMayBeReplacedByTheirOwnResult)
{
    const TTempFolder folder;
    const QByteArray text = QByteArray("Ein Text, ein Text, noch ein Text. ").repeated(100);
    const QString name = folder.Write("text", text);
    LZKCompressFile(name, name);
    EXPECT_EQ(ReadFileBytes(name).left(Header.size()), Header);
    EXPECT_LT(ReadFileBytes(name).size(), text.size() / 4);
    LZKDecompressFile(name, folder.Path("copy"));
    LZKDecompressFile(name, name);
    EXPECT_EQ(ReadFileBytes(name), text);
    EXPECT_EQ(ReadFileBytes(folder.Path("copy")), text);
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
