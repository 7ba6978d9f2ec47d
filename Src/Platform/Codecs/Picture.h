#pragma once

#include "Platform/Graphics/Bitmap.h"

#include <memory>

namespace Lumora {

/// Holds a graphic of any class, and picks the class for a file by its extension.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other) { Assign(other.Graphic()); }
    TPicture(TPicture&&) noexcept = default;
    TPicture& operator=(TPicture other) noexcept
    {
        m_graphic = std::move(other.m_graphic);
        return *this;
    }

    /// Null while there is none.
    TGraphic* Graphic() const { return m_graphic.get(); }
    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }

    /// Takes a copy, which shares the graphic's data; null empties the picture.
    void Assign(const TGraphic* graphic) { m_graphic = graphic ? graphic->Clone() : nullptr; }

    /// Throws EInvalidGraphic for an unknown extension and for bad data, and then keeps what it held. With
    /// neededSize a JPEG, PNG, BMP or TIFF may be decoded smaller, which is much faster and holds less; the other
    /// formats never call it.
    void LoadFromFile(const QString& fileName, const TNeededSize& neededSize = {});

    /// @name The registry of file formats
    /// Any thread may use it. Extensions have no dot and ignore case; the latest registration of one wins.
    /// @{
    static void RegisterFileFormat(const QString& extension, const QString& description, const TClass* graphicClass);
    /// Removes the formats of the class and of its descendants.
    static void UnregisterGraphicClass(const TClass* graphicClass);
    /// Null when there is none.
    static const TClass* GraphicFromExtension(QStringView extension);
    /// "*.bmp;*.png": the formats whose class is or derives from the given one.
    static QString GraphicFileMask(const TClass* graphicClass);
    /// The same as a dialog filter: one entry for them all, then "Bitmaps (*.bmp)|*.bmp" for each.
    static QString GraphicFilter(const TClass* graphicClass);
    /// @}

private:
    std::unique_ptr<TGraphic> m_graphic;
};

}  // namespace Lumora
