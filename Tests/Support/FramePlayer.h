#pragma once

#include "Tests/Support/TestPlayer.h"

namespace Lumora::Testing {

/// A test player that draws into a small frame without a window.
class TFramePlayer : public TTestPlayer {
public:
    TFramePlayer() { m_paintBox.FixBufferSize({96, 72}); }
    ~TFramePlayer() override { DeinitSlideShow(); }

    TWinPaintBox32* GetPaintBox() override { return &m_paintBox; }

protected:
    void InitBenchmark() override {}

private:
    TWinPaintBox32 m_paintBox;
};

}  // namespace Lumora::Testing
