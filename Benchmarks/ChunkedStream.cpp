/*
 * Times a round trip of a million consecutive integers through a file in the temp folder, once
 * through TQBFFile and once through a QDataStream on a QFile. Each pass writes the file anew and
 * reads it back whole, so the ratio covers both directions together.
 */
#include "Benchmarks/Figure.h"
#include "Chore/Core/QBFStream.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace Lumora::Benchmarks {

namespace {

constexpr int Count = 1'000'000;

void ChunkedStream(benchmark::State& state)
{
    const QString name = QDir::temp().filePath("integers.qbf");
    for (auto _ : state) {
        TQBFFile out(name, ssStreamCreate);
        for (int i = 0; i < Count; ++i)
            out.WriteInteger(i);
        // The writer stays in scope until the pass ends, so it is closed here before the reader
        // opens the same file.
        out.Close();

        TQBFFile in(name, ssStreamOpenRead);
        for (int i = 0; i < Count; ++i)
            benchmark::DoNotOptimize(in.ReadInteger());
    }
}

void DataStream(benchmark::State& state)
{
    QFile file(QDir::temp().filePath("integers.dat"));
    for (auto _ : state) {
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        for (int i = 0; i < Count; ++i)
            out << i;
        file.close();

        file.open(QIODevice::ReadOnly);
        QDataStream in(&file);
        for (int i = 0, value = 0; i < Count; ++i)
            in >> value;
        file.close();
    }
}

const bool added =
    AddFigures({{"write and read a million Integers", ChunkedStream, 1.5, "QDataStream on a QFile", DataStream}});

}  // namespace

}  // namespace Lumora::Benchmarks
