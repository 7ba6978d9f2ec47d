#pragma once

#include "Tests/Support/FakeLauncher.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/Sounds.h"

#include <span>

namespace Lumora::Testing {

/// What inputs are read in: a host's classes, a folder with tiny media, and a desktop on which nothing happens.
class TFuzzStage {
public:
    TTempFolder Folder;
    TSoundStudio Studio;

    TFuzzStage();
    ~TFuzzStage();

    /// Puts the bytes beside the media, without waiting for the disk. Returns the file's name.
    QString File(const QByteArray& bytes, const QString& extension = "dat") const;

private:
    TFakeLauncher m_launcher;
    TMessageBoxRecorder m_messageBoxes;
};

using TSeeds = std::vector<QByteArray>;

/// A reader of outside data.
struct TFuzzTarget {
    const char* Name;
    /// Reads any bytes and uses what it got, as a host would. Returns whether the reader accepted them; an exception
    /// is a fault.
    bool (*Read)(TFuzzStage& stage, const QByteArray& input);
    /// Sound inputs to start from.
    TSeeds (*Seeds)(const TFuzzStage& stage);

    friend void PrintTo(const TFuzzTarget& target, std::ostream* out) { *out << target.Name; }
};

std::span<const TFuzzTarget> FuzzTargets();

}  // namespace Lumora::Testing
