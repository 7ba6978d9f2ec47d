#pragma once

#include "Platform/Desktop/Launch.h"

#include <vector>

namespace Lumora::Testing {

/// While it lives, nothing is opened or started; it is only noted here.
class TFakeLauncher final : public Desktop::TLauncher {
public:
    /// The URLs, fully encoded.
    QStringList Opened;
    std::vector<Desktop::TProgramCall> Started;

    TFakeLauncher() : m_previous(Desktop::SetLauncher(this)) {}
    ~TFakeLauncher() override { Desktop::SetLauncher(m_previous); }

    bool Open(const QUrl& url) override
    {
        Opened << url.toString(QUrl::FullyEncoded);
        return true;
    }

    bool Start(const Desktop::TProgramCall& call) override
    {
        Started.push_back(call);
        return true;
    }

    Desktop::TProgramResult Run(const Desktop::TProgramCall& call) override
    {
        Started.push_back(call);
        return {.ExitCode = 0};
    }

private:
    Desktop::TLauncher* m_previous;
};

}  // namespace Lumora::Testing
