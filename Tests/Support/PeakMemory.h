#pragma once

#include "Platform/Runtime/Numbers.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace Lumora::Testing {

/// A size in the process's status, in bytes; 0 when it is not there.
inline Int64 StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            Int64 kilobytes = 0;
            std::istringstream(line.substr(field.size())) >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

/// How far the peak of the process's resident memory rose above what it held while the call ran. The peak is set back
/// to what is resident first, so that earlier tests hide nothing; where the system does not allow that, an earlier
/// peak can only hide a rise, never make one.
inline Int64 PeakRise(const std::function<void()>& call)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const Int64 start = StatusBytes("VmHWM:");
    call();
    return StatusBytes("VmHWM:") - start;
}

}  // namespace Lumora::Testing
