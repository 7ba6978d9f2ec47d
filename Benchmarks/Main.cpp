#include "Benchmarks/Figure.h"
#include "Tests/Support/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Lumora::Benchmarks {

namespace {

std::vector<TFigure>& Figures()
{
    static std::vector<TFigure> figures;
    return figures;
}

/// Keeps the best run, which is the one that the rest of the machine disturbed least.
class TBestTime : public benchmark::BenchmarkReporter {
public:
    double Milliseconds = INFINITY;
    QString Label;
    int Runs = 0;
    /// Of the runs, those that gave no time, and why, as the works said when they stopped; each reason once.
    int Failed = 0;
    QStringList Errors;

    void Measure(void (*work)(benchmark::State&), bool manualTime)
    {
        auto* registered = benchmark::RegisterBenchmark("figure", work)->Unit(benchmark::kMillisecond);
        // Such work is long and tells its own time, by which the framework would run it many times over.
        if (manualTime)
            registered->UseManualTime()->Iterations(1);
        else
            registered->UseRealTime()->MinTime(0.1);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::ClearRegisteredBenchmarks();
    }

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            ++Runs;
            if (run.error_occurred) {
                ++Failed;
                if (const QString error = QString::fromStdString(run.error_message); !Errors.contains(error))
                    Errors << error;
            } else if (run.GetAdjustedRealTime() < Milliseconds) {
                Milliseconds = run.GetAdjustedRealTime();
                Label = QString::fromStdString(run.report_label);
            }
        }
    }
};

/// What a missed row says behind the table: the reasons that its works gave for stopping, and in how many runs.
QString Missed(const TBestTime& ours, const TBestTime& rival)
{
    QStringList reasons;
    for (const auto& [side, times] : {std::pair{"ours", &ours}, {"rival", &rival}}) {
        if (times->Failed > 0)
            reasons << QString("%1: %2, in %3 of %4 runs")
                           .arg(side, times->Errors.join(", "))
                           .arg(times->Failed)
                           .arg(times->Runs);
    }
    return reasons.isEmpty() ? " MISSED" : " MISSED (" + reasons.join("; ") + ")";
}

double Median(std::vector<double> values)
{
    std::ranges::nth_element(values, values.begin() + std::ptrdiff_t(values.size() / 2));
    return values[values.size() / 2];
}

/// The times of two works and their ratio.
struct TMeasured {
    double Ours = INFINITY;
    double Rival = INFINITY;
    double Ratio = INFINITY;
};

/// Each slice is about this long, short beside the changes in the machine's traffic.
constexpr double SliceMilliseconds = 25;
constexpr int SlicePairs = 41;

TMeasured MeasureAlternating(const TPasses& passes)
{
    using Clock = std::chrono::steady_clock;
    // Milliseconds for each pass, over a slice of them.
    const auto slice = [](const std::function<void()>& pass, int count) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i)
            pass();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count;
    };
    const auto passesPerSlice = [&](const std::function<void()>& pass) {
        slice(pass, 3);
        return std::clamp(int(SliceMilliseconds / std::max(slice(pass, 3), 1e-6)), 1, 10'000);
    };
    const int oursCount = passesPerSlice(passes.Ours);
    const int rivalCount = passesPerSlice(passes.Rival);
    std::vector<double> ours;
    std::vector<double> rival;
    std::vector<double> ratios;
    for (int pair = 0; pair < SlicePairs; ++pair) {
        // Each goes first as often as the other, so that neither always finds the caches as the other left them.
        const bool oursFirst = pair % 2 == 0;
        const double first = oursFirst ? slice(passes.Ours, oursCount) : slice(passes.Rival, rivalCount);
        const double second = oursFirst ? slice(passes.Rival, rivalCount) : slice(passes.Ours, oursCount);
        ours.push_back(oursFirst ? first : second);
        rival.push_back(oursFirst ? second : first);
        ratios.push_back(ours.back() / rival.back());
    }
    return {.Ours = Median(ours), .Rival = Median(rival), .Ratio = Median(ratios)};
}

void PrintRow(const TFigure& figure, const QString& work, const TMeasured& measured, const QString& missed)
{
    std::printf("| %-58s | %8.2f | %-34s | %8.2f | %5.2f | %5.2f |%s\n", qUtf8Printable(work), measured.Ours,
                figure.RivalName, measured.Rival, measured.Ratio, figure.Limit, qUtf8Printable(missed));
    std::fflush(stdout);
}

bool MeetsLimit(const TFigure& figure)
{
    if (figure.Alternating) {
        const TPasses passes = figure.Alternating();
        const TMeasured measured = passes.Error.isEmpty() ? MeasureAlternating(passes) : TMeasured();
        const bool met = passes.Error.isEmpty() && measured.Ratio <= figure.Limit;
        PrintRow(figure, figure.Work, measured,
                 met                      ? QString()
                 : passes.Error.isEmpty() ? QString(" MISSED")
                                          : " MISSED (" + passes.Error + ")");
        return met;
    }
    TBestTime ours;
    TBestTime rival;
    for (int round = 0; round < 4; ++round) {
        ours.Measure(figure.Ours, figure.ManualTime);
        rival.Measure(figure.Rival, figure.ManualTime);
    }
    const TMeasured measured{
        .Ours = ours.Milliseconds, .Rival = rival.Milliseconds, .Ratio = ours.Milliseconds / rival.Milliseconds};
    // A run that failed leaves the row without a figure, even where the other runs gave one: the failure may be what
    // the figure would show.
    const bool met =
        ours.Failed == 0 && rival.Failed == 0 && std::isfinite(rival.Milliseconds) && measured.Ratio <= figure.Limit;
    PrintRow(figure, figure.Work + (ours.Label.isEmpty() ? "" : " (" + ours.Label + ")"), measured,
             met ? "" : Missed(ours, rival));
    return met;
}

}  // namespace

bool AddFigures(std::initializer_list<TFigure> figures)
{
    Figures().insert(Figures().end(), figures);
    return true;
}

}  // namespace Lumora::Benchmarks

int main(int argc, char** argv)
{
    using namespace Lumora::Benchmarks;
    const Lumora::Testing::TSandbox sandbox(argc, argv);
    const QString filter = argc > 1 ? argv[1] : "";

    std::printf("| %-58s | %8s | %-34s | %8s | ratio | limit |\n", "work", "ours, ms", "rival", "ms");
    std::printf("|---|--:|---|--:|--:|--:|\n");
    int rows = 0;
    int missed = 0;
    for (const TFigure& figure : Figures()) {
        if (QString(figure.Work).contains(filter, Qt::CaseInsensitive)) {
            ++rows;
            missed += MeetsLimit(figure) ? 0 : 1;
        }
    }
    if (missed > 0)
        std::printf("\nMissed: %d of %d rows\n", missed, rows);
    return missed == 0 ? 0 : 1;
}
