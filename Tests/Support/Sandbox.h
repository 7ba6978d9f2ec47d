#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

namespace Lumora::Testing {

/// What tests and benchmarks run in: a temporary home, no display, no sound device, German number formats, and the
/// library started.
class TSandbox {
public:
    TSandbox(int& argc, char** argv);
    ~TSandbox();

private:
    QTemporaryDir m_home;
    std::optional<QApplication> m_application;
};

/// Starts the library as a host would; for tests that have shut it down.
void StartLibrary();

}  // namespace Lumora::Testing
