#pragma once

#include <QDialog>

#include <memory>

class QPushButton;

namespace Lumora {

class TProperties;
class TPropertyEditorFrame;

/// One editor frame above the buttons OK and Cancel.
class TPropertyFrameDialog : public QDialog {
public:
    QPushButton* const OkBtn;
    QPushButton* const CancelBtn;

    /// Without a caption it is called "Einstellungen".
    TPropertyFrameDialog(std::unique_ptr<TPropertyEditorFrame> frame, const QString& caption, QWidget* parent);

    /// Lets the frame edit the group in a modal dialog; true when that closes with OK.
    static bool Execute(std::unique_ptr<TPropertyEditorFrame> frame, const QString& caption, TProperties& properties);
};

}  // namespace Lumora
