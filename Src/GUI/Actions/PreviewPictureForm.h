#pragma once

#include "GUI/Actions/PreviewPictureFrame.h"

#include <QDialog>

namespace Lumora {

/// A window around one picture.
class TPreviewPictureForm : public QDialog {
public:
    TPreviewWindowPictureFrame* const PreviewWindowPictureFrame;

    explicit TPreviewPictureForm(QWidget* parent = nullptr);

    /// Centres the window in the desktop's work area, as large as the picture if there is room. The caller keeps the
    /// picture alive.
    void SetPicture(const TPicture* picture);
};

/// Shows that window modally.
class TPicturePreviewDialog {
public:
    const TPicture* Picture() const { return m_picture; }
    void SetPicture(const TPicture* picture) { m_picture = picture; }

    /// False without a picture, and after an error.
    bool Execute() const;

private:
    const TPicture* m_picture = nullptr;
};

}  // namespace Lumora
