/*
 * Splits a range into pieces that the caller and its helpers draw from one atomic counter, so
 * faster threads take more of them.
 */
#include "Platform/Runtime/Parallel.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <future>
#include <vector>

namespace Lumora {

void ParallelFor(int count, int grain, const std::function<void(int, int)>& work)
{
    grain = std::max(grain, 1);
    if (count <= grain) {
        work(0, count);
        return;
    }

    std::atomic<qint64> next = 0;
    const auto takePieces = [&] {
        for (qint64 begin = 0; (begin = next.fetch_add(grain)) < count;)
            work(int(begin), int(std::min<qint64>(begin + grain, count)));
    };
    // The caller works too, hence one less: 10 items in fours make three pieces and at most two
    // helpers.
    std::vector<std::future<void>> workers(std::min(QThread::idealThreadCount() - 1, (count - 1) / grain));
    for (auto& worker : workers)
        worker = std::async(takePieces);
    takePieces();
    for (auto& worker : workers)
        worker.get();
}

}  // namespace Lumora
