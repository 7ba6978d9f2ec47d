/*
 * Runs the compression window on a picture and keeps the result in Compression. The picture
 * carries the values both ways: it takes Compression before the window opens, and the window
 * writes its last settings into it on closing. Without a caller's picture, a test picture owned by
 * the dialog object does the same job.
 */
#include "Media/JPEGCompressionDlg.h"

#include "Media/JPEGCompressPrefsForm.h"

#include <QApplication>
#include <QScopeGuard>

namespace Lumora {

TJPEGCompression GetJPEGCompression(const TJPEGImage& image)
{
    return {image.ProgressiveEncoding, Byte(std::clamp(image.CompressionQuality, 1, 100))};
}

void SetJPEGCompression(TJPEGImage& image, TJPEGCompression compression)
{
    image.ProgressiveEncoding = compression.Progressive;
    image.CompressionQuality = compression.Quality;
}

void TJPEGCompressionDlg::SetJPEG(TJPEGImage* image)
{
    if (image != m_testPicture.get())
        m_testPicture.reset();
    m_jpeg = image;
    if (image && AutoSetCompression)
        GetJPEGCompression(*image);
}

bool TJPEGCompressionDlg::Execute()
{
    if (!m_jpeg) {
        m_testPicture = std::make_unique<TJPEGImage>();
        TJPEGCompressPrefsForm::CreateTestPicture(*m_testPicture);
        m_jpeg = m_testPicture.get();
    }
    // Puts the picture's former values back when Cancel, an exception or a cleared
    // AutoSetCompression ends the call; with the flag cleared, Compression alone keeps the choice.
    auto restore = qScopeGuard(
        [this, before = Lumora::GetJPEGCompression(*m_jpeg)] { Lumora::SetJPEGCompression(*m_jpeg, before); });
    SetJPEGCompression(*m_jpeg);

    TJPEGCompressPrefsForm form(m_owner ? m_owner : QApplication::activeWindow());
    form.SetJPEG(*m_jpeg);
    form.SetPreview(Preview);
    form.SetAutoPreview(AutoPreview);
    if (form.exec() != QDialog::Accepted)
        return false;

    GetJPEGCompression(*m_jpeg);
    AutoPreview = form.AutoPreview();
    if (AutoSetCompression)
        restore.dismiss();
    return true;
}

}  // namespace Lumora
