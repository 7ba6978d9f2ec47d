#pragma once

#include "Platform/Runtime/FileStream.h"

#include <QtEndian>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Lumora {

enum TQBFErrorCode : int {
    qbfNoError = 0,
    qbfCannotOpen = -2,
    qbfNotFound = -3,
    qbfNoQBFFile = -4,
    qbfWrongChunkHeader = -5,
    qbfWrongFormat = -6,
    qbfCannotCreate = -7,
    qbfReadError = -8,
    qbfWriteError = -9
};

class EQBFError : public Exception {
public:
    using Exception::Exception;
};

enum TStreamStatus {
    /// Strictly sequential: no header, positions read as -1 and seeking does nothing.
    ssNoStream,
    /// A new stream with a header.
    ssStreamCreate,
    ssStreamOpenRead,
    /// An existing stream with a header, to be extended.
    ssStreamOpenWrite,
    /// Headerless data from the stream's position on.
    ssSimpleStream,
    ssSimpleStreamReadOnly
};

enum TCreateSubStreamAction { cssaNone, cssaReadQBFHeader, cssaWriteQBFHeader };

/// The file-type id and version of documents, and of their objects and settings wherever they are stored.
inline constexpr int SlideShowFileFormat = 0x501;
inline constexpr int SlideShowFileFormatVersion = 0x305;

struct TQBFHeader {
    static constexpr int StoredSize = 32;

    std::array<char, 4> Magic{'Q', 'B', 'F', 'M'};
    Cardinal Size = 0;
    int HeaderVersion = 0x00010002;
    /// The owner's file-type id.
    int Format = 0;
    int ChunkCount = 0;
    /// The owner's version of its data.
    int FileFormatVersion = 0;
    Int64 Size64 = 0;
};

struct TQBFChunkHeader {
    static constexpr int StoredSize = 12;

    int Id = 0;
    /// Counts the header too.
    int Length = 0;
    /// Where the header stands in the stream; not stored.
    Int64 Start = 0;

    Int64 End() const { return Start + Length; }
};

/// Three texts whose meaning is the host's.
using TQBFCopyrightInformation = std::array<QString, 3>;

/// The chunked container in which everything is stored: a header, then chunks with an id, inside them typed
/// little-endian values and sub-chunks that a reader can skip. See Docs/FileFormats.md.
///
/// Damaged lengths and counts throw EQBFError, data that ends early EReadError.
class TQBFStream {
public:
    static constexpr int CopyrightChunkId = 1;

    /// On a headerless stream, Format and FileFormatVersion tell readers which version of the data they meet.
    TQBFHeader Header;

    /// The stream must outlive this object. Writes or reads the header, as the status asks.
    TQBFStream(TStream& stream, TStreamStatus status);
    TQBFStream(std::unique_ptr<TStream> stream, TStreamStatus status);
    TQBFStream(const TQBFStream&) = delete;
    TQBFStream& operator=(const TQBFStream&) = delete;
    /// Completes the data as Close() does, but silently, and never replaces a file.
    virtual ~TQBFStream();

    /// Ends open sub-chunks, writes the final header and commits a file of its own. A saver calls it before it
    /// reports success.
    void Close();

    TStream& Stream() const { return m_stream; }
    TStreamStatus Status() const { return m_status; }
    int ChunkCount() const { return m_chunkCount; }
    /// Whether reading has met a broken length or count, or data that ends early. It stays known when the reader of a
    /// record has caught the error, and tells damage from a record that its reader merely does not understand.
    bool Damaged() const { return m_damaged; }

    /// @name The header
    /// @{
    void CreateHeader(int format) { Header = {.Format = format}; }
    void WriteHeader();
    void ReadHeader();
    void SetFormat(int format) { Header.Format = format; }
    void SetFileFormatVersion(int version) { Header.FileFormatVersion = version; }
    /// @}

    /// @name Positions, from the start of the underlying stream
    /// @{
    Int64 GetStreamPosition() const { return m_status == ssNoStream ? -1 : m_stream.Position(); }
    void SetStreamPosition(Int64 position);
    void Seek(Int64 position) { SetStreamPosition(position); }
    void Skip(Int64 count) { SetStreamPosition(m_stream.Position() + count); }
    void GotoFirstChunk() { SetStreamPosition(TQBFHeader::StoredSize); }
    void GotoEnd() { SetStreamPosition(m_stream.Size()); }
    bool Eof() const { return m_stream.Remaining() == 0; }
    /// What may still be read: up to the end of the innermost sub-chunk or chunk being read, else of the stream.
    Int64 Remaining() const;
    /// @}

    /// @name Chunks
    /// @{

    /// Writes a whole chunk around what payload writes, and returns what payload returns.
    template <typename Payload>
    auto WriteChunk(int id, Payload&& payload)
    {
        const Int64 start = WriteDummyChunkHeader();
        return Bracket(payload, [&] { EndChunk(id, start); });
    }

    /// Offers each of the header's chunks to the reader, and goes on behind it whatever was left unread. A reader
    /// that throws costs its own chunk alone: the next chunk is read all the same, and the first exception is passed
    /// on once all chunks have been offered. Damage in a chunk header itself ends the walk at once.
    void ReadChunks(const std::function<void(const TQBFChunkHeader&)>& reader);

    /// Lets reader read the payload of the chunk whose header has just been read, never past the chunk's end, and
    /// goes on behind the chunk, also when reader throws. Returns what reader returns.
    template <typename Reader>
    auto ReadChunk(const TQBFChunkHeader& chunk, Reader&& reader)
    {
        const std::size_t subChunks = EnterChunk(chunk);
        return Bracket(reader, [&] { ExitChunk(chunk, subChunks); });
    }

    Int64 WriteDummyChunkHeader();
    void WriteChunkHeader(int id, Int64 length);
    Int64 GetLength(Int64 start) const { return GetStreamPosition() - start; }
    /// Counts a chunk for the header.
    void WriteChunk() { ++m_chunkCount; }
    /// Checks the magic, and that the chunk lies within the stream.
    TQBFChunkHeader ReadChunkHeader();
    /// Goes on behind the chunk. Having read beyond it counts as damage, but throws nothing.
    void LeaveChunk(const TQBFChunkHeader& chunk);

    void WriteCopyrightChunk(const TQBFCopyrightInformation& info);
    /// To be called after the chunk's header has been read.
    TQBFCopyrightInformation ReadCopyrightChunk();
    /// @}

    /// @name Sub-chunks
    /// @{

    /// Writes a sub-chunk around what payload writes, and returns what payload returns.
    template <typename Payload>
    auto WriteSubChunk(Payload&& payload)
    {
        BeginSubChunk();
        return Bracket(payload, [this] { EndSubChunk(); });
    }

    /// Enters a sub-chunk, lets reader read of it what it knows, and leaves it, also when reader throws. Returns what
    /// reader returns. A reader that needs more than the sub-chunk holds has met damaged data.
    template <typename Reader>
    auto ReadSubChunk(Reader&& reader)
    {
        BeginReadSubChunk();
        return Bracket(reader, [this] { LeaveSubChunk(); });
    }

    void BeginSubChunk();
    void EndSubChunk();
    /// Returns the size of the payload.
    int BeginReadSubChunk();
    /// Whether the innermost sub-chunk being read is used up; false when there is none.
    bool SubChunkEnd() const;
    void SkipSubChunk();
    /// @}

    /// @name Typed values
    /// @{
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(Byte value) { WriteValue(value); }
    void WriteWord(Word value) { WriteValue(value); }
    void WriteInteger(int value) { WriteValue(value); }
    void WriteCardinal(Cardinal value) { WriteValue(value); }
    void WriteInt64(Int64 value) { WriteValue(qint64(value)); }
    void WriteSingle(float value) { WriteValue(value); }
    void WriteDouble(double value) { WriteValue(value); }
    void WriteReal(double value) { WriteDouble(value); }
    void WriteExtended(Extended value);
    void WriteString(QStringView text);
    void WriteWidestring(QStringView text);
    void WriteData(const void* data, Int64 count) { m_stream.WriteBuffer(data, count); }
    /// An Integer count, then the bytes.
    void WriteBlock(QByteArrayView bytes);
    /// One byte.
    template <typename Enum>
    void WriteEnum(Enum value)
    {
        WriteByte(Byte(value));
    }

    bool ReadBool() { return ReadByte() != 0; }
    Byte ReadByte() { return ReadValue<Byte>(); }
    Word ReadWord() { return ReadValue<Word>(); }
    int ReadInteger() { return ReadValue<int>(); }
    Cardinal ReadCardinal() { return ReadValue<Cardinal>(); }
    Int64 ReadInt64() { return ReadValue<qint64>(); }
    float ReadSingle() { return ReadValue<float>(); }
    double ReadDouble() { return ReadValue<double>(); }
    double ReadReal() { return ReadDouble(); }
    Extended ReadExtended();
    QString ReadString();
    QString ReadWidestring();
    void ReadData(void* data, Int64 count);
    QByteArray ReadBlock() { return m_stream.ReadBytes(ReadCount(1)); }
    /// An Integer that counts the items behind it, each of at least itemSize bytes; checked against what is left.
    int ReadCount(int itemSize);
    /// One byte; an ordinal beyond last gives the fallback.
    template <typename Enum>
    Enum ReadEnum(Enum last, Enum fallback)
    {
        const Byte ordinal = ReadByte();
        return ordinal <= Byte(last) ? Enum(ordinal) : fallback;
    }
    /// @}

    /// @name Embedded streams
    /// @{

    /// A stream of its own that starts at this one's position; null when its header cannot be read or written.
    std::unique_ptr<TQBFStream> CreateSubStream(TCreateSubStreamAction action, bool canGrow);
    /// Goes on behind the embedded data.
    void EndSubStream(const TQBFStream& subStream);
    /// @}

    static QString ErrorMessage(int code);
    [[noreturn]] static void Error(int code);
    /// For an owner's own checks.
    [[noreturn]] static void UserError(int code) { Error(code); }

protected:
    using TFactory = std::unique_ptr<TQBFStream> (*)(std::unique_ptr<TStream>, TStreamStatus);

    std::unique_ptr<TQBFStream> CreateSubStream(TCreateSubStreamAction action, bool canGrow, TFactory factory);
    static std::unique_ptr<TStream> OpenFile(const QString& fileName, TStreamStatus status);
    /// Notes the damage and throws EQBFError.
    [[noreturn]] void DamageError();

private:
    template <typename Body, typename Finish>
    static auto Bracket(Body& body, Finish finish)
    {
        const auto run = [&] {
            try {
                return body();
            } catch (...) {
                Succeeds(finish);
                throw;
            }
        };
        if constexpr (std::is_void_v<decltype(body())>) {
            run();
            finish();
        } else {
            auto result = run();
            finish();
            return result;
        }
    }

    template <typename T>
    void WriteValue(T value)
    {
        value = qToLittleEndian(value);
        WriteData(&value, sizeof value);
    }

    template <typename T>
    T ReadValue()
    {
        T value;
        ReadData(&value, sizeof value);
        return qFromLittleEndian(value);
    }

    void Open();
    void Finish();
    void EndChunk(int id, Int64 start);
    std::size_t EnterChunk(const TQBFChunkHeader& chunk);
    void ExitChunk(const TQBFChunkHeader& chunk, std::size_t subChunks);
    /// Where reading must stop: the end of the innermost sub-chunk or chunk, else of the stream.
    Int64 ReadLimit() const;
    void LeaveSubChunk();
    void WriteLength(Int64 length);

    std::unique_ptr<TStream> m_ownStream;
    TStream& m_stream;
    TStreamStatus m_status;
    int m_chunkCount = 0;
    bool m_finished = false;
    bool m_damaged = false;
    std::vector<Int64> m_writeStarts;
    std::vector<Int64> m_readEnds;
    /// The ends of the chunks being read, so that no record reads into the next chunk.
    std::vector<Int64> m_chunkEnds;
};

/// A chunked stream on a file of its own. With ssStreamCreate the file changes only when Close() succeeds.
template <typename Base>
class TQBFFileOf : public Base {
public:
    TQBFFileOf(const QString& fileName, TStreamStatus status) : Base(Base::OpenFile(fileName, status), status) {}
};

using TQBFFile = TQBFFileOf<TQBFStream>;

}  // namespace Lumora
