#pragma once

#include "Chore/Core/Properties.h"

#include <QByteArray>

namespace Lumora {

class TJPEGImage;

/// What a show is and who made it.
class TSlideShowInfoProperties : public TProperties {
    LUMORA_CLASS(TSlideShowInfoProperties, TProperties)
public:
    // Description and Copyright hide the class functions of these names, which say nothing about a settings group.
    QString Title;
    QString Description;
    QString Copyright;
    QString Author;
    /// A small JPEG picture of the show; empty when there is none.
    QByteArray Thumbnail;

    /// Null when there is none. Throws EInvalidGraphic when it is damaged.
    std::unique_ptr<TJPEGImage> GetThumbnail() const;
    /// Makes it from a picture file; an empty name removes it. A failure keeps the old one.
    bool SetThumbnail(const QString& fileName);
    void SetThumbnailJPEGStream(QByteArray jpeg) { Thumbnail = std::move(jpeg); }

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora
