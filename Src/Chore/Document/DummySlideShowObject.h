#pragma once

#include "Chore/Document/PlayableSlideShowObject.h"

namespace Lumora {

/// A placeholder that shows nothing. It takes time, and puts the actions of its events on the time line.
class TDummySlideShowObject : public TPlayableSlideShowObject, public IText {
    LUMORA_CLASS(TDummySlideShowObject, TPlayableSlideShowObject)
public:
    /// Names the placeholder in the editor.
    QString Text;

    QString Caption() const override;
    QString Description() const override;
    QString Category() const override;
    QString ObjectCaption() const override { return CaptionWith(Text); }
    std::unique_ptr<TBitmap> ObjectGlyphSmall() const override;
    QString GetPropertyFrameClassName() const override;

    QString GetText() const override { return Text; }
    void SetText(const QString& value) override { Text = value; }

    int Play(TCustomSlideShowPlayer& player, bool last) override;
    bool Initialized() const override { return true; }

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
};

}  // namespace Lumora
