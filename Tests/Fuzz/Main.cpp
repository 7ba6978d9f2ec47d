// Usage: lumora-fuzz TARGET [OPTIONS AND INPUTS FOR LIBFUZZER], or lumora-fuzz seeds FOLDER. See Tools/fuzz.

#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/Sandbox.h"

#include <cstring>
#include <random>

using namespace Lumora;
using namespace Lumora::Testing;

namespace {

// Both live to the process's end, which the fuzzer brings about from anywhere.
TSandbox* Sandbox = nullptr;
TFuzzStage* Stage = nullptr;
const TFuzzTarget* Target = nullptr;

void WriteSeeds(const QString& root)
{
    for (const TFuzzTarget& target : FuzzTargets()) {
        const QString folder = QString("%1/%2/seeds/").arg(root, target.Name);
        ForceDirectories(folder);
        int number = 0;
        for (const QByteArray& seed : target.Seeds(*Stage))
            WriteFileBytes(folder + QString::number(++number), seed);
    }
}

template <typename T>
void OverwriteWithExtreme(std::span<Byte> data, std::minstd_rand& random)
{
    using TLimits = std::numeric_limits<T>;
    const T values[] = {0,
                        1,
                        T(-1),
                        T(-1000),
                        T(-1e9),
                        T(1e-3),
                        2,
                        100,
                        3000,
                        50'000,
                        T(1e6),
                        T(1e9),
                        TLimits::lowest(),
                        TLimits::min(),
                        TLimits::max(),
                        TLimits::infinity(),
                        TLimits::quiet_NaN()};
    if (data.size() >= sizeof(T))
        std::memcpy(&data[random() % (data.size() - sizeof(T) + 1)], &values[random() % std::size(values)], sizeof(T));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString name = *argc > 1 ? (*argv)[1] : "";
    Sandbox = new TSandbox(*argc, *argv);
    Stage = new TFuzzStage;
    SetExceptionHandler([](const QString& message) { qFatal("Nobody caught: %s", qPrintable(message)); });

    if (name == "seeds" && *argc == 3) {
        WriteSeeds((*argv)[2]);
        delete Stage;
        delete Sandbox;
        std::exit(EXIT_SUCCESS);
    }
    const auto found = std::ranges::find(FuzzTargets(), name, &TFuzzTarget::Name);
    if (found == FuzzTargets().end())
        qFatal("There is no target \"%s\".", qPrintable(name));
    Target = &*found;

    // The fuzzer would take the name for a folder, but passes over what begins with two dashes.
    static QByteArray hiddenName = "--" + name.toUtf8();
    (*argv)[1] = hiddenName.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const Byte* data, std::size_t size)
{
    Target->Read(*Stage, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(Byte* data, std::size_t size, std::size_t maxSize);

/// Most changes of length only break the chunks, so every other mutation puts an extreme number in place instead.
extern "C" std::size_t LLVMFuzzerCustomMutator(Byte* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    switch (random() % 8) {
    case 0:
    case 1: OverwriteWithExtreme<int>({data, size}, random); return size;
    case 2: OverwriteWithExtreme<float>({data, size}, random); return size;
    case 3: OverwriteWithExtreme<double>({data, size}, random); return size;
    default: return LLVMFuzzerMutate(data, size, maxSize);
    }
}
