#pragma once

#include <QDir>
#include <QString>

#include <functional>
#include <optional>

#include <benchmark/benchmark.h>

namespace Lumora::Benchmarks {

/// Two works made ready to be repeated, each a call that does one pass of it.
struct TPasses {
    std::function<void()> Ours;
    std::function<void()> Rival;
    /// Why they cannot be measured; empty when they can.
    QString Error;
};

/// One row of the table: our time may be at most Limit times the rival's, measured in the same run.
struct TFigure {
    const char* Work;
    /// A label that it sets is shown behind the row's name.
    void (*Ours)(benchmark::State&);
    double Limit;
    const char* RivalName;
    void (*Rival)(benchmark::State&);
    /// Both sides tell their times with SetIterationTime, in place of the wall time of their loops.
    bool ManualTime = false;
    /// In place of Ours and Rival, for a work whose time follows the memory traffic of the rest of the machine: the
    /// two are measured in turns of short slices, so that both meet the same traffic, and the row tells the medians
    /// of the slices and the median of the ratios of each pair.
    TPasses (*Alternating)() = nullptr;
};

/// At namespace scope: `const bool added = AddFigures({...});`
bool AddFigures(std::initializer_list<TFigure> figures);

/// The rival of several rows: QPainter blends one frame over another.
void PainterBlend(benchmark::State& state, int width, int height);
void PainterBlend1080p(benchmark::State& state);
/// The same, a blend for each call.
std::function<void()> PainterBlendPass(int width, int height);

/// A JPEG of 24 megapixels of soft shapes with some grain, which compresses and decodes about as a camera's photo does;
/// made on first use in the home folder.
const QString& PhotoFile();

/// Names of one PNG of 24 megapixels, which no reduced decode makes cheaper; made on first use in the home folder.
const QDir& LargePNGFolder();
QStringList LargePNGs();

/// The kinds of large picture that a decoder may read row by row, or whose decodes share the memory budget.
enum TLargeFormat { lfInterlacedPNG, lfLZWTIFF, lfBMP, lfProgressiveJPEG };

/// As many names as asked for, of one picture of the kind, made by ImageMagick from the photo with noise added, which
/// compresses about as a camera's photo does; made on first use in the home folder.
QStringList LargePictures(TLargeFormat format, int count);

/// Runs the work in a child process and tells, as its time, by how many megabytes (one per millisecond) the child's
/// peak of memory rose above what it began with; so each side has a peak of its own.
void PeakOfChild(benchmark::State& state, void (*work)());

struct TChildPeak {
    /// In megabytes, above what the child began with.
    double Rise = 0;
    /// What the work returned.
    double Told = 0;
    /// Why the child told nothing, or what it died of after it told: empty when it told and ended well.
    QString Failure;
};

/// The work in a child process.
TChildPeak RunInChild(const std::function<double()>& work);

/// The rival of a row that has no rival program: the goal itself, in milliseconds.
template <int Goal>
void TheGoal(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(Goal / 1000.0);
}

}  // namespace Lumora::Benchmarks
