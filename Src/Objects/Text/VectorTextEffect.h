#pragma once

#include "Chore/Core/Plugins.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

class TBitmap32;
class TQBFStreamWinTypes;
class TStream;
class TVectorText;

inline constexpr TResourceString _sTextEffectFileExt{"tfx"};
inline constexpr TResourceString _sTextEffectFileFilter{"Texteffekte (*.tfx)|*.tfx"};

class IVectorTextEffect : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000200}";
};

/// An effect that can be switched to bringing a text in.
class IVectorTextEffectBlendIn : public virtual IVectorTextEffect {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000201}";

    virtual void EnableBlendIn() = 0;
};

/// An effect that can be switched to taking a text out.
class IVectorTextEffectBlendOut : public virtual IVectorTextEffect {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000202}";

    virtual void EnableBlendOut() = 0;
};

/// Base of the plug-ins that animate a text while it comes in or goes out. A descendant releases in its own destructor
/// what its DeInit would.
class TVectorTextEffect : public TInterfacedPlugin {
    LUMORA_CLASS(TVectorTextEffect, TInterfacedPlugin)
public:
    /// In milliseconds.
    int Duration = 1000;

    /// @name Class functions
    /// @{
    virtual const TClass* GetPropertyFrameClassType() const;
    virtual QString GetPropertyFrameClassName() const { return {}; }
    /// The class of that name, null when it is not registered; without a name, the class type.
    virtual const TClass* GetPropertyFrameClass() const;
    /// @}

    /// The text must be laid out before it is played, and must outlive the playing.
    virtual void Initialize(const TRect& frameRect, TVectorText& vectorText);
    virtual void DeInit() {}
    /// Draws the text from the top left corner (x, y) and returns what that touches. The effect's clock starts with
    /// the first call, so one that starts late still plays in full.
    virtual TFixedRect Play(TBitmap32& bitmap, TFixed x, TFixed y, int time, bool measureOnly);

    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    virtual bool SaveToStream(TStream& stream) const;
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream);
    virtual bool LoadFromStream(TStream& stream);

protected:
    static constexpr int NotStarted = -1;

    int StartTime = NotStarted;
    TVectorText* VectorText = nullptr;
    TRect Rect;
};

/// A named pair of effects: what a text object stores, and what a text effect file holds.
class TComplexVectorTextEffect : public TObject {
    LUMORA_CLASS(TComplexVectorTextEffect, TObject)
public:
    QString Name;
    std::unique_ptr<TVectorTextEffect> BlendInEffect;
    std::unique_ptr<TVectorTextEffect> BlendOutEffect;

    /// Copies through the stored form.
    virtual void Assign(const TComplexVectorTextEffect& source);
    virtual std::unique_ptr<TComplexVectorTextEffect> Clone() const;

    virtual bool SaveToStream(TQBFStreamWinTypes& stream) const;
    virtual bool SaveToStream(TStream& stream) const;
    virtual bool SaveToFile(const QString& fileName) const;
    /// The role of an effect whose class is not registered stays empty. A damaged record changes nothing.
    virtual bool LoadFromStream(TQBFStreamWinTypes& stream);
    virtual bool LoadFromStream(TStream& stream);
    /// The name becomes the file's.
    virtual bool LoadFromFile(const QString& fileName);
};

}  // namespace Lumora
