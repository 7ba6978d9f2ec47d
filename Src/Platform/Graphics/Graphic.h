#pragma once

#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Runtime/Class.h"

#include <functional>
#include <memory>

class QPainter;

namespace Lumora {

class TBitmap;
class TStream;

/// Data that is no picture of the expected format, or a damaged one.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

/// Is told a picture's full size and answers with the least size that the caller needs of it.
using TNeededSize = std::function<QSize(QSize fullSize)>;

/// A picture in some file format. Graphics are values: copies are cheap and share their data until one is changed.
/// A load that fails throws and leaves the graphic as it was.
class TGraphic : public TObject {
    LUMORA_CLASS(TGraphic, TObject)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() < 1 || Height() < 1; }
    /// The picture's size in its file. After a reduced decode it is larger than Width() x Height(), and its proportions
    /// are those that the picture is shown in.
    virtual QSize FullSize() const { return {Width(), Height()}; }
    TRect BoundsRect() const { return {0, 0, Width(), Height()}; }

    /// Takes over the source's picture, whatever its class.
    virtual void Assign(const TGraphic& source) = 0;
    /// A copy of the same class.
    std::unique_ptr<TGraphic> Clone() const;

    /// @name The pixels
    /// Shared, not copied, where the graphic holds them in 32 bits; opaque unless it has an alpha channel.
    /// @{
    virtual TBitmap ToBitmap() const = 0;
    TBitmap32 ToBitmap32() const;
    /// @}

    /// @name Drawing, without the parts that are transparent
    /// @{
    void Draw(QPainter& painter, int x, int y) const;
    void StretchDraw(QPainter& painter, const TRect& rect) const;
    /// @}

    /// Reads from the stream's position on.
    virtual void LoadFromStream(TStream& stream) = 0;
    /// A format that is quicker to decode at a smaller size asks, and gives no less than the answer.
    virtual void LoadReducedFromStream(TStream& stream, const TNeededSize& neededSize);
    virtual void LoadFromFile(const QString& fileName, const TNeededSize& neededSize = {});
    virtual void SaveToStream(TStream& stream) const = 0;
    void SaveToFile(const QString& fileName) const;

protected:
    TGraphic() = default;
    // A copy is another object: guarded pointers stay with the one they were made for.
    TGraphic(const TGraphic&) : TObject() {}
    TGraphic& operator=(const TGraphic&) { return *this; }
};

}  // namespace Lumora
