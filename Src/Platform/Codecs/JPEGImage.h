#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <QByteArray>

namespace Lumora {

/// A JPEG picture that keeps its compressed bytes, so that loading and saving it again loses nothing. Its pixels
/// are decoded anew whenever they are asked for.
class TJPEGImage : public TGraphic {
    LUMORA_CLASS(TJPEGImage, TGraphic)
public:
    /// @name For the next compression
    /// @{
    /// 1 .. 100
    int CompressionQuality = 90;
    bool ProgressiveEncoding = false;
    /// @}

    TJPEGImage() = default;
    /// From a whole JPEG file. Throws EInvalidGraphic when its header is damaged.
    explicit TJPEGImage(const QByteArray& file) { SetData(file); }

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }

    /// Any other graphic than a JPEG stays uncompressed until Compress(), and is compressed for each save.
    void Assign(const TGraphic& source) override;
    TBitmap ToBitmap() const override;
    void Compress();
    /// The JPEG file; no bytes for an empty picture.
    QByteArray Data() const;

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

private:
    void SetData(const QByteArray& file);
    QByteArray Encode() const;

    // The picture is in one of these two.
    QByteArray m_data;
    TBitmap m_bitmap;
    QSize m_size{0, 0};
};

}  // namespace Lumora
