#pragma once

#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/PropertyViewBase.h"

namespace Lumora {

class TVirtualStringTree;
class TVirtualTreeColumnSizeManager;

/// Lists the EXIF data of the active picture.
class TIExifView : public TSlideShowObjectPropertyInterfaceBase {
    LUMORA_CLASS(TIExifView, TSlideShowObjectPropertyInterfaceBase)
public:
    QAction* const ShowRawDataCheck;
    TVirtualStringTree* const EXIFDataTree;
    TVirtualTreeColumnSizeManager* const ColumnManager;

    explicit TIExifView(QWidget* owner = nullptr);

    QString Caption() const override;
    /// Every entry, as opposed to the few that most people look for.
    bool ShowAll() const;
    /// The names keep their width and the values take the rest.
    virtual void InitColumnManager();

    std::optional<QString> NotSupported() const override;
    void UpdateView() override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

private:
    /// A name, a tab and a value for each row.
    QStringList m_lines;
};

class TIExifViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TIExifViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TIExifView::Class(); }
    QString Description() const override;
};

}  // namespace Lumora

namespace Lumora::ExifView {

void StartUp();
void ShutDown();

}  // namespace Lumora::ExifView
