#pragma once

#include "Platform/Codecs/JPEGImage.h"

#include <memory>

class QWidget;

namespace Lumora {

struct TJPEGCompression {
    bool Progressive = false;
    /// 1 .. 100
    Byte Quality = 70;

    bool operator==(const TJPEGCompression&) const = default;
};

TJPEGCompression GetJPEGCompression(const TJPEGImage& image);
void SetJPEGCompression(TJPEGImage& image, TJPEGCompression compression);

/// Lets the user choose a JPEG compression by the look of a sample.
class TJPEGCompressionDlg {
public:
    /// What the dialog starts with, and returns.
    TJPEGCompression Compression;
    /// Whether every change is previewed; the user may alter it.
    bool AutoPreview = false;
    /// Whether the picture's own compression and Compression follow each other.
    bool AutoSetCompression = true;
    bool Preview = true;

    explicit TJPEGCompressionDlg(QWidget* owner = nullptr) : m_owner(owner) {}

    TJPEGImage* JPEG() const { return m_jpeg; }
    /// The picture stays the caller's. Without one, Execute makes a test picture.
    void SetJPEG(TJPEGImage* image);
    bool OwnsJPEG() const { return m_testPicture != nullptr; }
    void SetAutoPreview(bool value) { AutoPreview = value; }

    /// The image takes Compression.
    void SetJPEGCompression(TJPEGImage& image) const { Lumora::SetJPEGCompression(image, Compression); }
    /// Compression takes the image's.
    void GetJPEGCompression(const TJPEGImage& image) { Compression = Lumora::GetJPEGCompression(image); }

    /// Whether the user closed the dialog with OK; otherwise nothing has changed.
    bool Execute();

private:
    QWidget* m_owner;
    TJPEGImage* m_jpeg = nullptr;
    std::unique_ptr<TJPEGImage> m_testPicture;
};

}  // namespace Lumora
