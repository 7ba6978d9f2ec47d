#pragma once

#include "Chore/Core/Properties.h"
#include "Chore/Core/SlideShowInterfaces.h"
#include "Platform/Runtime/Numbers.h"

namespace Lumora {

class TSlideShow;

enum TLogoKind : Byte {
    lkNone,
    /// The program's own logo.
    lkDefault,
    lkUser
};

/// Which logo the player shows while it prepares the show.
class TSlideShowLogoProperties : public TProperties, public IFilename {
    LUMORA_CLASS(TSlideShowLogoProperties, TProperties)
public:
    /// The document that owns the group, against whose file Filename is resolved; may be null.
    TSlideShow* SlideShow = nullptr;
    TLogoKind LogoKind = lkDefault;
    /// The user's picture, as stored.
    QString Filename;
    /// In milliseconds.
    int Duration = 5000;
    bool LogoEnabled = true;
    /// The logo goes as soon as the show is prepared, even before Duration has passed.
    bool NoWait = true;

    QString GetFilename() const override;
    void SetFilename(const QString& value) override { Filename = value; }
    QStringList GetAllFilenames() const override;
    void ChangeFilename(const QString& oldName, const QString& newName) override;
    QStringList GetAllRawFilenames() const override { return {Filename}; }
    QString GetRawFilename() const override { return {}; }
    void AddFilename(const QString& name) override { SetFilename(name); }
    int AcceptedFileCount() const override { return 1; }

    QString PropertyEditorClassName() const override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;
};

}  // namespace Lumora
