#pragma once

#include <QStringList>

#include <vector>

namespace Lumora {

class TClass;

/// Videos count as pictures, since a picture object shows one of their frames; nothing is of the type fftVideo.
enum TFileFormatType { fftPicture, fftSound, fftVideo, fftUnknown };

/// An object class that can show files with an extension.
struct TFileFormatInfo {
    /// In upper case, without the dot.
    QString Extension;
    const TClass* ObjectClass = nullptr;

    bool operator==(const TFileFormatInfo&) const = default;
};

}  // namespace Lumora

/// Tells a host which objects to make of dropped files.
namespace Lumora::SupportedFileFormats {

/// By extension, then in the order in which the classes were registered.
extern std::vector<TFileFormatInfo> SlideShowObjectFileFormats;
/// The table's extensions, sorted, each once.
extern QStringList SlideShowObjectFileExts;
/// A file dialog filter for all pictures and sounds.
extern QString AllSupportedFormatsFilter;

/// Fills both lists from the object classes that are registered now. The host calls it after loading its packages.
void BuildSlideShowObjectFormats();

/// The extension has no dot.
TFileFormatType GetFileFormatType(const QString& extension);
TFileFormatType GetFileFormatTypeFilename(const QString& fileName);

void StartUp();
void ShutDown();

}  // namespace Lumora::SupportedFileFormats
