#pragma once

#include "Media/PicFormatOptions.h"

class QCheckBox;
class QComboBox;
class QSlider;

namespace Lumora {

class TPicFormatSaveJPEGPlugin;
class TTarvoSpinEdit;

/// Edits the options of a TPicFormatSaveJPEGPlugin.
class TJPEGOptionsFrame : public TPicFormatOptionsFrame {
    LUMORA_CLASS(TJPEGOptionsFrame, TPicFormatOptionsFrame)
public:
    TTarvoSpinEdit* const QualityEdit;
    QSlider* const QualityTrackBar;
    QCheckBox* const ProgressiveCheck;
    TTarvoSpinEdit* const SmoothEdit;
    QCheckBox* const OptimalHuffmanCheck;
    QComboBox* const ColorSpaceComboBox;
    QComboBox* const DCTComboBox;

    explicit TJPEGOptionsFrame(QWidget* parent = nullptr);

    /// Asserts that it is a TPicFormatSaveJPEGPlugin, or null.
    void SetPicFormatPlugin(TPlugin* plugin) override;
    /// Shows the plug-in's options, without reporting a change.
    void UpdateGUI();

private:
    TPicFormatSaveJPEGPlugin* Options() const;
    void LayOut();
    void ConnectControls();
    template <typename Field, typename Owner>
    void Edit(Field Owner::*field, int value);

    bool m_updating = false;
};

}  // namespace Lumora

namespace Lumora::JPEGOptionsFrame {

void StartUp();
void ShutDown();

}  // namespace Lumora::JPEGOptionsFrame
