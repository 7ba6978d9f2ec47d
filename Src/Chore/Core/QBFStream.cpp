/*
 * Stores and reads a container made of a 32-byte header, chunks and nested sub-chunks. Lengths are
 * unknown until a payload is written, so a writer puts down a placeholder, remembers its position
 * and comes back to fill it in. A reader pushes the end of each chunk or sub-chunk it enters on
 * m_chunkEnds or m_readEnds, and ReadLimit turns both stacks into the point that reads within a
 * record must not pass. A saver ends with Close, which finishes the data and then commits; the
 * destructor only finishes it.
 */
#include "Chore/Core/QBFStream.h"

#include "Chore/Core/PartialStream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <exception>

namespace Lumora {

namespace {

constexpr std::array<char, 4> ChunkMagic{'C', 'H', 'N', 'K'};
constexpr int LastHeaderVersionWithoutSize64 = 0x00010001;
constexpr int SubChunkHeaderSize = 4;

}  // namespace

TQBFStream::TQBFStream(TStream& stream, TStreamStatus status) : m_stream(stream), m_status(status)
{
    Open();
}

// m_ownStream is declared before m_stream and so initialised first; otherwise the reference would
// be bound through an empty pointer.
TQBFStream::TQBFStream(std::unique_ptr<TStream> stream, TStreamStatus status)
    : m_ownStream(std::move(stream)), m_stream(*m_ownStream), m_status(status)
{
    Open();
}

TQBFStream::~TQBFStream()
{
    Succeeds([this] { Finish(); });
}

std::unique_ptr<TStream> TQBFStream::OpenFile(const QString& fileName, TStreamStatus status)
{
    const TFileMode mode = status == ssStreamCreate      ? fmReplace
                           : status == ssStreamOpenWrite ? fmOpenReadWrite
                                                         : fmOpenRead;
    return std::make_unique<TFileStream>(fileName, mode);
}

void TQBFStream::Open()
{
    // The header written now is provisional: it reserves the 32 bytes that Finish later overwrites
    // with the final size and count. Headerless statuses leave the position where it is.
    if (m_status == ssStreamCreate) {
        m_stream.SetPosition(0);
        WriteHeader();
    } else if (m_status == ssStreamOpenRead || m_status == ssStreamOpenWrite) {
        m_stream.SetPosition(0);
        ReadHeader();
    }
}

void TQBFStream::Finish()
{
    if (m_finished)
        return;
    while (!m_writeStarts.empty())
        EndSubChunk();
    if (m_status == ssStreamCreate || m_status == ssStreamOpenWrite)
        WriteHeader();
}

void TQBFStream::Close()
{
    if (m_finished)
        return;
    Finish();
    if (auto* file = dynamic_cast<TFileStream*>(m_ownStream.get()))
        file->Commit();
    // Set only after the commit, so when Finish or Commit throws, the destructor tries to finish
    // once more.
    m_finished = true;
}

void TQBFStream::WriteHeader()
{
    if (m_status == ssNoStream)
        return;
    const Int64 position = m_stream.Position();
    Header.ChunkCount = m_chunkCount;
    Header.Size64 = m_stream.Size();
    // Keeps the low 32 bits: 5 GiB is stored as 1 GiB, and ReadHeader relies on Size64 for headers
    // above LastHeaderVersionWithoutSize64.
    Header.Size = Cardinal(Header.Size64);

    m_stream.SetPosition(0);
    WriteData(Header.Magic.data(), Header.Magic.size());
    WriteCardinal(Header.Size);
    WriteInteger(Header.HeaderVersion);
    WriteInteger(Header.Format);
    WriteInteger(Header.ChunkCount);
    WriteInteger(Header.FileFormatVersion);
    WriteInt64(Header.Size64);
    if (position != 0)
        m_stream.SetPosition(position);
}

void TQBFStream::ReadHeader()
{
    if (m_status == ssNoStream)
        return;
    ReadData(Header.Magic.data(), Header.Magic.size());
    if (Header.Magic != TQBFHeader().Magic)
        Error(qbfNoQBFFile);
    Header.Size = ReadCardinal();
    Header.HeaderVersion = ReadInteger();
    Header.Format = ReadInteger();
    Header.ChunkCount = ReadInteger();
    Header.FileFormatVersion = ReadInteger();
    Header.Size64 = ReadInt64();

    // For older headers the value just read is replaced by Size. Its eight bytes are read all the
    // same, so the chunks start at 32 in either case.
    if (Header.HeaderVersion <= LastHeaderVersionWithoutSize64)
        Header.Size64 = Header.Size;
    if (Header.ChunkCount < 0 || Header.ChunkCount > MaxInt / TQBFChunkHeader::StoredSize)
        DamageError();
    // New chunks count on from here: a file opened for extending with 3 chunks is closed with 4
    // after one more.
    m_chunkCount = Header.ChunkCount;
}

void TQBFStream::SetStreamPosition(Int64 position)
{
    if (m_status != ssNoStream)
        m_stream.SetPosition(position);
}

void TQBFStream::WriteLength(Int64 length)
{
    if (length > MaxInt)
        Error(qbfWriteError);
    WriteInteger(int(length));
}

Int64 TQBFStream::WriteDummyChunkHeader()
{
    const Int64 start = GetStreamPosition();
    WriteChunkHeader(0, 0);
    return start;
}

void TQBFStream::WriteChunkHeader(int id, Int64 length)
{
    WriteData(ChunkMagic.data(), ChunkMagic.size());
    WriteInteger(id);
    WriteLength(length);
}

// Goes back to fill in the placeholder, then returns to the end for the next chunk. The length
// counts the header: 20 payload bytes give 32. WriteChunk(id, payload) runs this also when the
// payload throws, so a partial chunk still has its true length and is counted.
void TQBFStream::EndChunk(int id, Int64 start)
{
    const Int64 end = GetStreamPosition();
    SetStreamPosition(start);
    WriteChunkHeader(id, end - start);
    WriteChunk();
    SetStreamPosition(end);
}

TQBFChunkHeader TQBFStream::ReadChunkHeader()
{
    const Int64 start = m_stream.Position();
    std::array<char, 4> magic;
    ReadData(magic.data(), magic.size());
    if (magic != ChunkMagic)
        Error(qbfWrongChunkHeader);
    // Initialisers in braces run from left to right, so the id is read before the length, as they
    // are stored.
    const TQBFChunkHeader chunk{.Id = ReadInteger(), .Length = ReadInteger(), .Start = start};
    // A length below 12 would put the end inside the header, and a walk over the chunks could
    // stand still or run backwards.
    if (chunk.Length < TQBFChunkHeader::StoredSize || chunk.End() > m_stream.Size())
        DamageError();
    return chunk;
}

void TQBFStream::LeaveChunk(const TQBFChunkHeader& chunk)
{
    m_damaged |= m_stream.Position() > chunk.End();
    SetStreamPosition(chunk.End());
}

// Starts at the current position, which must be that of the first chunk's header, and counts by
// Header.ChunkCount; chunks written since the last WriteHeader are not in it. The header is read
// outside the try, because without a valid length the next chunk cannot be found.
void TQBFStream::ReadChunks(const std::function<void(const TQBFChunkHeader&)>& reader)
{
    std::exception_ptr firstFailure;
    for (int i = 0; i < Header.ChunkCount; ++i) {
        const TQBFChunkHeader chunk = ReadChunkHeader();
        try {
            ReadChunk(chunk, [&] { reader(chunk); });
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

std::size_t TQBFStream::EnterChunk(const TQBFChunkHeader& chunk)
{
    m_chunkEnds.push_back(chunk.End());
    return m_readEnds.size();
}

void TQBFStream::ExitChunk(const TQBFChunkHeader& chunk, std::size_t subChunks)
{
    // A reader that failed inside a sub-chunk of its own may have left it open.
    m_readEnds.resize(std::min(m_readEnds.size(), subChunks));
    if (!m_chunkEnds.empty())
        m_chunkEnds.pop_back();
    LeaveChunk(chunk);
}

// With a stream of 1000 bytes, a chunk ending at 400 and a sub-chunk ending at 250 the limit is
// 250. Taking the minimum works whichever of the two lies inside the other.
Int64 TQBFStream::ReadLimit() const
{
    Int64 limit = m_stream.Size();
    if (!m_chunkEnds.empty())
        limit = std::min(limit, m_chunkEnds.back());
    if (!m_readEnds.empty())
        limit = std::min(limit, m_readEnds.back());
    return limit;
}

Int64 TQBFStream::Remaining() const
{
    return std::max<Int64>(ReadLimit() - m_stream.Position(), 0);
}

void TQBFStream::WriteCopyrightChunk(const TQBFCopyrightInformation& info)
{
    WriteChunk(CopyrightChunkId, [&] {
        for (const QString& text : info)
            WriteString(text);
    });
}

TQBFCopyrightInformation TQBFStream::ReadCopyrightChunk()
{
    return {ReadString(), ReadString(), ReadString()};
}

void TQBFStream::BeginSubChunk()
{
    const Int64 start = GetStreamPosition();
    WriteInteger(0);
    m_writeStarts.push_back(start);
}

void TQBFStream::EndSubChunk()
{
    if (m_writeStarts.empty())
        return;
    const Int64 start = m_writeStarts.back();
    const Int64 end = GetStreamPosition();
    m_writeStarts.pop_back();
    SetStreamPosition(start);
    WriteLength(end - start);
    SetStreamPosition(end);
}

int TQBFStream::BeginReadSubChunk()
{
    const Int64 start = m_stream.Position();
    const int length = ReadInteger();
    // Checking against ReadLimit and not the stream's size keeps a nested sub-chunk within the one
    // around it.
    if (length < SubChunkHeaderSize || start + length > ReadLimit())
        DamageError();
    m_readEnds.push_back(start + length);
    return length - SubChunkHeaderSize;
}

bool TQBFStream::SubChunkEnd() const
{
    return !m_readEnds.empty() && m_stream.Position() >= m_readEnds.back();
}

void TQBFStream::SkipSubChunk()
{
    if (m_readEnds.empty())
        return;
    SetStreamPosition(m_readEnds.back());
    m_readEnds.pop_back();
}

void TQBFStream::LeaveSubChunk()
{
    // Must be measured before SkipSubChunk, which moves the position and drops the end. The skip
    // comes before the throw, so reading can go on behind the sub-chunk even after the error.
    const bool overrun = !m_readEnds.empty() && m_stream.Position() > m_readEnds.back();
    SkipSubChunk();
    if (overrun)
        DamageError();
}

void TQBFStream::WriteExtended(Extended value)
{
    const TExtendedBytes bytes = EncodeExtended(value);
    WriteData(bytes.data(), bytes.size());
}

Extended TQBFStream::ReadExtended()
{
    TExtendedBytes bytes;
    ReadData(bytes.data(), bytes.size());
    return DecodeExtended(bytes);
}

void TQBFStream::WriteBlock(QByteArrayView bytes)
{
    WriteLength(bytes.size());
    m_stream.WriteBytes(bytes);
}

void TQBFStream::ReadData(void* data, Int64 count)
{
    // Within a chunk or sub-chunk, bytes behind its end belong to another record.
    if ((!m_chunkEnds.empty() || !m_readEnds.empty()) && count > Remaining())
        DamageError();
    try {
        m_stream.ReadBuffer(data, count);
    } catch (const EStreamError&) {
        m_damaged = true;
        throw;
    }
}

int TQBFStream::ReadCount(int itemSize)
{
    const int count = ReadInteger();
    // Multiplied in 64 bits: 0x40000000 items of 4 bytes would wrap to 0 in 32 bits and pass. The
    // check also comes before a caller allocates for the count.
    if (count < 0 || Int64(count) * itemSize > Remaining())
        DamageError();
    return count;
}

void TQBFStream::WriteString(QStringView text)
{
    WriteBlock(EncodeText(text));
}

QString TQBFStream::ReadString()
{
    const int count = ReadInteger();
    if (count > Remaining())
        DamageError();
    // A negative count notes damage but gives an empty text instead of an error, and reading goes
    // on behind the count.
    m_damaged |= count < 0;
    return count < 1 ? QString() : DecodeText(m_stream.ReadBytes(count));
}

void TQBFStream::WriteWidestring(QStringView text)
{
    WriteLength(text.size());
    for (const QChar unit : text)
        WriteWord(unit.unicode());
}

QString TQBFStream::ReadWidestring()
{
    QString text(ReadCount(sizeof(Word)), Qt::Uninitialized);
    for (QChar& unit : text)
        unit = QChar(ReadWord());
    // Ends the text at the first null character; without one indexOf gives -1, for which left
    // returns the whole text.
    return text.left(text.indexOf(QChar()));
}

std::unique_ptr<TQBFStream> TQBFStream::CreateSubStream(TCreateSubStreamAction action, bool canGrow)
{
    return CreateSubStream(action, canGrow, [](std::unique_ptr<TStream> window, TStreamStatus status) {
        return std::make_unique<TQBFStream>(std::move(window), status);
    });
}

std::unique_ptr<TQBFStream> TQBFStream::CreateSubStream(TCreateSubStreamAction action, bool canGrow, TFactory factory)
{
    const bool reading = action == cssaReadQBFHeader;
    // An embedded stream is read no further than the chunk or sub-chunk that holds it.
    const Int64 readable = Remaining();
    if (reading && readable < TQBFHeader::StoredSize)
        return nullptr;
    // The embedded length is known only from its header, so for reading the window first covers
    // just those 32 bytes.
    auto ownWindow =
        std::make_unique<TPartialStream>(m_stream, m_stream.Position(), reading ? TQBFHeader::StoredSize : 0, reading);
    TPartialStream& window = *ownWindow;
    window.CanGrow = canGrow;

    const TStreamStatus status = reading ? ssStreamOpenRead : action == cssaNone ? ssSimpleStream : ssStreamCreate;
    std::unique_ptr<TQBFStream> embedded;
    if (!Succeeds([&] { embedded = factory(std::move(ownWindow), status); }))
        return nullptr;

    if (reading) {
        // A header that claims 5000 bytes with 800 left in the chunk gets 800.
        window.SetStreamLength(std::min(embedded->Header.Size64, readable));
    } else {
        // The parent's format and version pass on, but not its chunk count. With ssStreamCreate
        // the constructor has already written a default header, so these values reach the data
        // when the embedded stream finishes.
        embedded->Header = Header;
        embedded->Header.ChunkCount = 0;
    }
    return embedded;
}

void TQBFStream::EndSubStream(const TQBFStream& subStream)
{
    const auto* window = dynamic_cast<const TPartialStream*>(&subStream.Stream());
    Assert(window != nullptr, "The stream is not an embedded one");
    SetStreamPosition(window->Offset() + window->Size());
}

QString TQBFStream::ErrorMessage(int code)
{
    switch (code) {
    case qbfNoError: return "kein Fehler";
    case qbfCannotOpen: return "Datei kann nicht geöffnet werden!";
    case qbfNotFound: return "Datei kann nicht gefunden werden!";
    case qbfNoQBFFile: return "Keine QBF-Datei!";
    case qbfWrongChunkHeader: return "Falscher Chunkheader!";
    case qbfWrongFormat: return "Falsches Dateiformat!";
    case qbfCannotCreate: return "Datei konnte nicht erstellt werden!";
    case qbfReadError: return "Fehler beim Lesen der Datei!";
    case qbfWriteError: return "Fehler beim Schreiben der Datei!";
    default: return "Unbekannter Fehler!";
    }
}

void TQBFStream::Error(int code)
{
    throw EQBFError(ErrorMessage(code));
}

void TQBFStream::DamageError()
{
    m_damaged = true;
    Error(qbfReadError);
}

}  // namespace Lumora
