#pragma once

#include "Chore/Document/SlideShow.h"

#include <memory>

/// Where the host's shows come from.
namespace Lumora::Documents {

inline constexpr TResourceString _sFileNotFound{"Datei nicht gefunden: %s"};

bool IsDocumentName(const QString& fileName);

/// An empty show of the screen's shape.
std::unique_ptr<TSlideShow> New();

/// Throws, with a message for the user, when the file is missing, damaged or too old.
std::unique_ptr<TSlideShow> Load(const QString& fileName);

/// An object of the first class in the extension table that can show the file; null when there is none.
std::unique_ptr<TSlideShowObject> CreateObject(const QString& fileName);

struct TFoundFiles {
    QStringList Files;
    /// For the user; one for each path that gave no file.
    QStringList Complaints;
};

/// The pictures and sounds among the paths, and those in the folders among them.
TFoundFiles FindFiles(const QStringList& paths);

/// A show that fills the screen with the files, and with those in the folders, once and without delay. Paths that
/// it cannot use are reported on the console; it throws when nothing is left.
std::unique_ptr<TSlideShow> FromPaths(const QStringList& paths);

/// The files that the show's enabled objects and its music would play, but that are nowhere to be found.
QStringList MissingFiles(const TSlideShow& show);

}  // namespace Lumora::Documents
