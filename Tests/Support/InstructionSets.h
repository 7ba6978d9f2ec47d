#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace Lumora::Testing {

/// Runs the check with the SIMD kernels on each instruction set that this processor has and the build made.
inline void OnEveryInstructionSet(const std::function<void()>& check)
{
    for (const auto target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        check();
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace Lumora::Testing
