/*
 * Packs a byte stream into literal runs and references to earlier bytes, and unpacks it again. The
 * stream and file functions set up a TLZKCompressor through Run; Compress and Decompress check
 * both streams, then handle the header, then the tokens. While packing, TLZSlideWindow finds
 * matches with its window and its dictionary of positions; unpacking rebuilds the same history
 * from its own output. A stream has no end marker, so unpacking reads Source to its end.
 */
#include "MiscUnits/KCompress.h"

#include "Platform/Runtime/FileStream.h"

#include <QtEndian>

#include <vector>

namespace Lumora {

namespace {

// After the header come tokens. An even byte 2n is followed by n literal bytes. An odd byte starts a 16-bit word whose
// bits 1 to 11 are a distance and whose bits 12 to 15 are a length less MinMatch.
constexpr QByteArrayView Magic("LZK00");
// A distance has 11 bits, so at most 2047. The coder's window also holds the look-ahead, which
// keeps the distances it finds within that.
constexpr int WindowSize = 2048;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
// The count is doubled into one byte: 127 gives 254, while 128 would no longer fit.
constexpr int MaxLiterals = 127;

// These bound the search, and with it they decide which of the possible streams is written.
constexpr int LookAhead = 127;
// Changing this or LongEnough changes the stream written, but the decoder uses neither and reads
// it all the same.
constexpr int CandidatesPerByte = 40;
constexpr int LongEnough = 9;

/// The last Size items of a sequence, addressed by their position in the whole of it.
template <typename T, int Size>
class TSlideWindow {
public:
    /// The position of the oldest item held.
    Int64 Begin() const { return std::max<Int64>(m_end - Size, 0); }
    Int64 End() const { return m_end; }
    // Valid only from Begin up to, but not including, End. After 3000 items in a window of 2048,
    // those are positions 952 to 2999.
    T operator[](Int64 position) const { return m_items[position % Size]; }
    void Add(T item) { m_items[m_end++ % Size] = item; }

private:
    std::array<T, Size> m_items{};
    Int64 m_end = 0;
};

using TPositionsList = TSlideWindow<Int64, CandidatesPerByte>;
/// Where each byte value was last seen.
using TLZDictionary = std::vector<TPositionsList>;

struct TMatch {
    int Distance = 0;
    int Length = 0;
};

/// The coder's view of the input: history before the cursor, look-ahead from it on.
class TLZSlideWindow {
public:
    int Ahead() const { return int(m_bytes.End() - m_cursor); }

    // Tops the look-ahead up to 127 bytes. Once the source is used up the count is 0 and the
    // look-ahead drains, which ends the loop in CompressSource.
    void Refill(TStream& source)
    {
        std::array<char, LookAhead> bytes;
        const Int64 count = std::min<Int64>(LookAhead - Ahead(), source.Remaining());
        source.ReadBuffer(bytes.data(), count);
        std::for_each_n(bytes.begin(), count, [this](Byte byte) { m_bytes.Add(byte); });
    }

    // Tries earlier positions of the byte at the cursor, newest first, so of equally long matches
    // the nearest wins. Needs at least one byte ahead.
    TMatch FindMatch() const
    {
        const TPositionsList& candidates = m_dictionary[m_bytes[m_cursor]];
        const int limit = std::min(Ahead(), MaxMatch);
        TMatch best;
        for (Int64 i = candidates.End() - 1; i >= candidates.Begin() && best.Length < LongEnough; --i) {
            const Int64 candidate = candidates[i];
            // This position has left the window, and the remaining ones are older still.
            if (candidate < m_bytes.Begin())
                break;
            int length = 1;
            // A match may run past the cursor into the look-ahead: in a long run of one letter,
            // distance 1 can have length 18.
            while (length < limit && m_bytes[candidate + length] == m_bytes[m_cursor + length])
                ++length;
            if (length >= MinMatch && length > best.Length)
                best = {int(m_cursor - candidate), length};
        }
        return best;
    }

    /// Moves the cursor past one byte and returns it.
    char Pass()
    {
        const Byte byte = m_bytes[m_cursor];
        // The position is recorded only now, so FindMatch never meets the cursor itself and
        // distances are at least 1.
        m_dictionary[byte].Add(m_cursor++);
        return char(byte);
    }

private:
    TSlideWindow<Byte, WindowSize> m_bytes;
    TLZDictionary m_dictionary = TLZDictionary(256);
    Int64 m_cursor = 0;
};

void WriteLiterals(TStream& dest, QByteArray& literals)
{
    if (!literals.isEmpty())
        dest.WriteBytes(char(2 * literals.size()) + literals);
    literals.clear();
}

void RequireFormat(bool holds)
{
    if (!holds)
        throw EKCompressError(KCompress::_SWrongStreamFormat);
}

// The compressor lives only for this call: HeaderData goes out as 0, and a value read from a
// header is dropped.
void Run(void (TKCompressor::*work)(), TStream& source, TStream& dest, const TProgressEvent& onProgress)
{
    TLZKCompressor compressor;
    compressor.Source = &source;
    compressor.Dest = &dest;
    compressor.OnProgress = onProgress;
    (compressor.*work)();
}

void RunOnFiles(void (TKCompressor::*work)(), const QString& sourceName, const QString& destName,
                const TProgressEvent& onProgress)
{
    TFileStream source(sourceName, fmOpenRead);
    TFileStream dest(destName, fmReplace);
    Run(work, source, dest, onProgress);
    // An exception from Run skips this, so a failed run is never committed.
    dest.Commit();
}

}  // namespace

void TKCompressor::CheckStreams() const
{
    if (!Source)
        throw EKCompressError(KCompress::_SSourceNotDefined);
    if (!Dest)
        throw EKCompressError(KCompress::_SDestNotDefined);
}

void TKCompressor::Compress()
{
    CheckStreams();
    WriteHeader();
    CompressSource();
}

void TKCompressor::Decompress()
{
    CheckStreams();
    ReadHeader();
    DecompressSource();
}

void TKCompressor::DoOnProgress(int position, int maxValue)
{
    if (OnProgress)
        OnProgress(this, position, maxValue);
}

void TLZKCompressor::ReportProgress()
{
    DoOnProgress(int(Source->Position()), int(Source->Size()));
}

std::optional<int> TLZKCompressor::CheckHeader()
{
    if (!Source)
        throw EKCompressError(KCompress::_SSourceNotDefined);
    qint32_le value;
    // A header takes 9 bytes, five of mark and four of value. A shorter source is left unread; a
    // wrong mark leaves the position five bytes on.
    if (Source->Remaining() < Magic.size() + Int64(sizeof value) || Source->ReadBytes(Magic.size()) != Magic)
        return std::nullopt;
    Source->ReadBuffer(&value, sizeof value);
    return value;
}

void TLZKCompressor::ReadHeader()
{
    const std::optional<int> value = CheckHeader();
    RequireFormat(value.has_value());
    HeaderData = *value;
}

void TLZKCompressor::WriteHeader()
{
    const qint32_le value(HeaderData);
    Dest->WriteBytes(Magic);
    Dest->WriteBuffer(&value, sizeof value);
}

void TLZKCompressor::CompressSource()
{
    TLZSlideWindow window;
    QByteArray literals;
    for (window.Refill(*Source); window.Ahead() > 0; window.Refill(*Source)) {
        if (const auto [distance, length] = window.FindMatch(); length > 0) {
            // The pending literals precede the match in the input, so they must go out first.
            WriteLiterals(*Dest, literals);
            // After abc, the rest of abcabcabc is distance 3 and length 6: 1 + 6 + 0x3000 =
            // 0x3007, stored as the bytes 07 30.
            const quint16_le token(1 | distance << 1 | (length - MinMatch) << 12);
            Dest->WriteBuffer(&token, sizeof token);
            // Passing the bytes singly enters each in the dictionary, so that later matches can
            // start inside this one.
            for (int i = 0; i < length; ++i)
                window.Pass();
        } else {
            if (literals.size() == MaxLiterals)
                WriteLiterals(*Dest, literals);
            literals += window.Pass();
        }
        ReportProgress();
    }
    WriteLiterals(*Dest, literals);
}

void TLZKCompressor::DecompressSource()
{
    const auto nextByte = [this] {
        Byte byte = 0;
        RequireFormat(Source->Read(&byte, 1) == 1);
        return byte;
    };
    TSlideWindow<Byte, WindowSize> window;
    std::array<Byte, MaxLiterals> output;
    while (Source->Remaining() > 0) {
        const Byte first = nextByte();
        const bool isMatch = (first & 1) != 0;
        const int token = isMatch ? first | nextByte() << 8 : 0;
        const int distance = (token & 0x0FFF) >> 1;
        const int length = isMatch ? (token >> 12) + MinMatch : first >> 1;
        // A distance must not reach back before the first byte produced. Its 11 bits cannot exceed
        // the window.
        RequireFormat(!isMatch || (distance > 0 && distance <= window.End()));
        // The copy goes byte by byte because a match may overlap its own output: End moves with
        // each Add, so distance 1 and length 5 after an a yield five more.
        for (int i = 0; i < length; ++i) {
            output[i] = isMatch ? window[window.End() - distance] : nextByte();
            window.Add(output[i]);
        }
        Dest->WriteBuffer(output.data(), length);
        ReportProgress();
    }
}

namespace KCompress {

void LZKCompressStream(TStream& source, TStream& dest, const TProgressEvent& onProgress)
{
    Run(&TKCompressor::Compress, source, dest, onProgress);
}

void LZKCompressFullStream(TStream& source, TStream& dest, const TProgressEvent& onProgress)
{
    source.SetPosition(0);
    LZKCompressStream(source, dest, onProgress);
}

void LZKCompressFile(const QString& sourceName, const QString& destName, const TProgressEvent& onProgress)
{
    RunOnFiles(&TKCompressor::Compress, sourceName, destName, onProgress);
}

void LZKDecompressStream(TStream& source, TStream& dest, const TProgressEvent& onProgress)
{
    Run(&TKCompressor::Decompress, source, dest, onProgress);
}

void LZKDecompressFullStream(TStream& source, TStream& dest, const TProgressEvent& onProgress)
{
    source.SetPosition(0);
    LZKDecompressStream(source, dest, onProgress);
}

void LZKDecompressFile(const QString& sourceName, const QString& destName, const TProgressEvent& onProgress)
{
    RunOnFiles(&TKCompressor::Decompress, sourceName, destName, onProgress);
}

bool IsLZKCompressedStream(TStream& stream)
{
    const Int64 position = stream.Position();
    TLZKCompressor compressor;
    compressor.Source = &stream;
    const bool found = compressor.CheckHeader().has_value();
    stream.SetPosition(position);
    return found;
}

}  // namespace KCompress

}  // namespace Lumora
