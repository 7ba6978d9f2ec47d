#pragma once

#include "Platform/Graphics/Bitmap32.h"

namespace Lumora {

/// Gives the picture a progress of 0 .. 1 as its master alpha. Below 1 that makes it blend, and it stays so.
inline void SetFade(TBitmap32& picture, Extended progress)
{
    picture.MasterAlpha = std::min(Trunc(progress * 255), 255);
    if (picture.MasterAlpha != 255)
        picture.DrawMode = dmBlend;
}

/// SetFade, if it is wanted, for as long as this lives; then the picture has its old master alpha again.
class TScopedFade {
public:
    TScopedFade(TBitmap32& picture, bool wanted, Extended progress)
        : m_picture(picture), m_oldAlpha(picture.MasterAlpha)
    {
        if (wanted)
            SetFade(picture, progress);
    }
    TScopedFade(const TScopedFade&) = delete;
    TScopedFade& operator=(const TScopedFade&) = delete;
    ~TScopedFade() { m_picture.MasterAlpha = m_oldAlpha; }

private:
    TBitmap32& m_picture;
    int m_oldAlpha;
};

}  // namespace Lumora
