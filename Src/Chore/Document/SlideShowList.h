#pragma once

#include "Chore/Document/SlideShow.h"

#include <memory>

namespace Lumora {

/// An entry of a slide show list: it stands for a whole show.
class TSlideShowSlideShowObject : public TSlideShowObject {
    LUMORA_CLASS(TSlideShowSlideShowObject, TSlideShowObject)
public:
    QString Filename;

    QString ObjectCaption() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
};

/// A list of shows. It is an ordinary document, so views, the clipboard and the file format work for it unchanged.
class TSlideShowList {
public:
    std::unique_ptr<TSlideShow> SlideShow = std::make_unique<TSlideShow>();

    /// Appends an entry per file, with update records but without an undo step.
    bool AddFiles(const QStringList& files);
    /// Puts a new document in the place of the present one.
    void Clear() { SlideShow = std::make_unique<TSlideShow>(); }
};

}  // namespace Lumora

namespace Lumora::SlideShowList {

void StartUp();
void ShutDown();

}  // namespace Lumora::SlideShowList
