#pragma once

#include "Platform/Runtime/Class.h"

#include <QDialog>

class QPushButton;

namespace Lumora {

class TGraphic;
class TPlugin;

/// Base of the frames that edit a save plug-in's options. It owns neither the plug-in nor the sample.
class TPicFormatOptionsFrame : public QWidget, public TObject {
    LUMORA_CLASS(TPicFormatOptionsFrame, TObject)
public:
    /// After each edit.
    TNotifyEvent OnChange;

    explicit TPicFormatOptionsFrame(QWidget* parent = nullptr);

    /// A sample picture that the frame may show.
    const TGraphic* Graphic() const { return m_graphic; }
    void SetGraphic(const TGraphic* graphic) { m_graphic = graphic; }

    TPlugin* PicFormatPlugin() const { return m_plugin; }
    /// A descendant also fills its controls.
    virtual void SetPicFormatPlugin(TPlugin* plugin) { m_plugin = plugin; }

    void Change();

private:
    const TGraphic* m_graphic = nullptr;
    TPlugin* m_plugin = nullptr;
};

/// Shows an options frame above OK and Cancel.
class TPicFormatOptionsDialog : public QDialog {
public:
    QWidget* const MainPanel;
    QPushButton* const OkBtn;
    QPushButton* const CancelBtn;

    explicit TPicFormatOptionsDialog(QWidget* parent = nullptr);

    /// Resizes the dialog so that the main panel holds this size with a margin of one pixel.
    void SetMainPanelSize(int width, int height);
    /// Puts the frame into the main panel and fits the dialog to it.
    void ShowFrame(std::unique_ptr<TPicFormatOptionsFrame> frame);
};

}  // namespace Lumora
