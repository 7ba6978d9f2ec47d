#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <optional>

namespace Lumora {

class EKCompressError : public Exception {
public:
    using Exception::Exception;
};

using TProgressEvent = std::function<void(TObject* sender, int position, int maxValue)>;

/// Base of stream compressors. Both directions work from the streams' present positions.
class TKCompressor : public TObject {
    LUMORA_CLASS(TKCompressor, TObject)
public:
    TStream* Source = nullptr;
    TStream* Dest = nullptr;
    /// Hears the position and the size of Source.
    TProgressEvent OnProgress;
    /// A value of the caller's that travels in the header.
    int HeaderData = 0;

    void Compress();
    void Decompress();

protected:
    virtual void ReadHeader() = 0;
    virtual void WriteHeader() = 0;
    virtual void CompressSource() = 0;
    virtual void DecompressSource() = 0;
    virtual void DoOnProgress(int position, int maxValue);

private:
    void CheckStreams() const;
};

/// A dictionary coder with a window of 2048 bytes. The same input always gives the same stream.
class TLZKCompressor : public TKCompressor {
    LUMORA_CLASS(TLZKCompressor, TKCompressor)
public:
    /// Reads a header from Source and returns its value; nothing when it is no LZK header.
    std::optional<int> CheckHeader();

protected:
    void ReadHeader() override;
    void WriteHeader() override;
    void CompressSource() override;
    void DecompressSource() override;

private:
    void ReportProgress();
};

}  // namespace Lumora

namespace Lumora::KCompress {

inline constexpr TResourceString _SSourceNotDefined{"Source stream is not defined"};
inline constexpr TResourceString _SDestNotDefined{"Destination stream is not defined"};
inline constexpr TResourceString _SWrongStreamFormat{"Wrong stream format"};

/// From the source's position to its end.
void LZKCompressStream(TStream& source, TStream& dest, const TProgressEvent& onProgress = {});
/// From the source's start.
void LZKCompressFullStream(TStream& source, TStream& dest, const TProgressEvent& onProgress = {});
/// The destination is replaced only when all went well.
void LZKCompressFile(const QString& sourceName, const QString& destName, const TProgressEvent& onProgress = {});

/// @name The reverse; these throw EKCompressError for a damaged stream
/// @{
void LZKDecompressStream(TStream& source, TStream& dest, const TProgressEvent& onProgress = {});
void LZKDecompressFullStream(TStream& source, TStream& dest, const TProgressEvent& onProgress = {});
void LZKDecompressFile(const QString& sourceName, const QString& destName, const TProgressEvent& onProgress = {});
/// @}

/// Whether a whole header stands at the stream's position, which stays as it is.
bool IsLZKCompressedStream(TStream& stream);

}  // namespace Lumora::KCompress
