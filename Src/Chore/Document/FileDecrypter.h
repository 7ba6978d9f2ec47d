#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"

#include <memory>

// A picture container is a chunked file with one chunk per picture. In place of a file name an object then stores a
// reference: "?", the container's name, "?" and the position of the chunk, both scrambled.

namespace Lumora {

/// How the host packs a show's pictures.
enum TEncryptFiles : Byte { efNone, efSingleFile };

/// The scramble of references and packed names, which is its own inverse. It hides nothing from a determined reader.
QString EncryptBinaryStringRotation(const QString& text);

/// Takes a reference apart; false, with an empty name and 0, for any other text. Throws EConvertError when the position
/// is no number.
bool GetInfoFromEncryptedFilename(const QString& reference, QString& container, Int64& offset);

/// Reads the pictures of a container.
class TFileDecrypter {
public:
    const QString Filename;

    /// Throws when the file cannot be read, is no container or too old.
    explicit TFileDecrypter(const QString& filename);

    /// The bytes of the picture whose chunk stands at the offset, and the name it was packed under. Null when there is
    /// none. The stream must not outlive this object.
    std::unique_ptr<TStream> GetFileStream(Int64 offset, QString& name);

private:
    TQBFFileWinTypes m_file;
};

}  // namespace Lumora
