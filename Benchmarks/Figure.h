#pragma once

#include <QDir>
#include <QString>

#include <benchmark/benchmark.h>

namespace Lumora::Benchmarks {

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
};

/// At namespace scope: `const bool added = AddFigures({...});`
bool AddFigures(std::initializer_list<TFigure> figures);

/// The rival of several rows: QPainter blends one frame over another.
void PainterBlend(benchmark::State& state, int width, int height);
void PainterBlend1080p(benchmark::State& state);

/// A JPEG of 24 megapixels of soft shapes with some grain, which compresses and decodes about as a camera's photo does;
/// made on first use in the home folder.
const QString& PhotoFile();

/// Names of one PNG of 24 megapixels, which no reduced decode makes cheaper; made on first use in the home folder.
const QDir& LargePNGFolder();
QStringList LargePNGs();

/// Runs the work in a child process and tells, as its time, by how many megabytes (one per millisecond) the child's
/// peak of memory rose above what it began with; so each side has a peak of its own.
void PeakOfChild(benchmark::State& state, void (*work)());

}  // namespace Lumora::Benchmarks
