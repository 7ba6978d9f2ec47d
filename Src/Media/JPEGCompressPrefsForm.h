#pragma once

#include "Platform/Codecs/JPEGImage.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace Lumora {

/// The window of TJPEGCompressionDlg.
class TJPEGCompressPrefsForm : public QDialog {
public:
    /// Shows the compression, which is 101 less the quality.
    QSlider* const TrackBar;
    QLabel* const PercentLabel;
    QCheckBox* const ProgressiveCheck;
    QWidget* const PreviewPanel;
    QCheckBox* const PreviewCheck;
    QPushButton* const PreviewBtn;
    QLabel* const OrgImage;
    QLabel* const JPEGImage;
    QLabel* const KBLabel;
    QPushButton* const OKBtn;
    QPushButton* const CancelBtn;

    explicit TJPEGCompressPrefsForm(QWidget* parent = nullptr);

    /// A fan of hues with a word on it.
    static void CreateTestPicture(TJPEGImage& image);

    TJPEGImage* JPEG() const { return m_jpeg; }
    /// The picture gives the sample and the first settings, and takes the last ones when the window closes.
    void SetJPEG(TJPEGImage& image);
    void SetPreview(bool value);
    bool AutoPreview() const;
    void SetAutoPreview(bool value);

    int CompressionQuality() const;
    void SetCompressionQuality(int value);
    bool ProgressiveEncoding() const;
    void SetProgressiveEncoding(bool value);

    void done(int result) override;

private:
    QWidget* CreateCompressionPanel();
    void FillPreviewPanel();
    QWidget* CreateButtonPanel();
    void SettingsChanged();
    void ApplySettings(TJPEGImage& image) const;
    void ComputePreview();

    TJPEGImage* m_jpeg = nullptr;
    TBitmap m_sample;
};

}  // namespace Lumora
