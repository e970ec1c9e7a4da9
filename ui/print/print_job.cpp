#include "ui/print/print_job.h"

#include <algorithm>

namespace printing {

std::vector<int> pageOrder(int pageCount, const PrintRequest& r) {
    std::vector<int> order;
    const int from = std::max(1, r.fromPage);
    const int to = r.toPage <= 0 ? pageCount : std::min(pageCount, r.toPage);
    const int copies = std::max(1, r.copies);
    if (from > to) return order;
    if (r.collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = from; p <= to; ++p) order.push_back(p - 1);
    } else {
        for (int p = from; p <= to; ++p)
            for (int c = 0; c < copies; ++c) order.push_back(p - 1);
    }
    return order;
}

JobResult runJob(PrintTarget& target, const std::vector<int>& pages) {
    if (!target.startDocument()) return JobResult::NotStarted;
    for (int page : pages) {
        if (!target.startPage() || !target.drawPage(page) || !target.endPage()) {
            target.abortDocument();
            return JobResult::Aborted;
        }
    }
    if (!target.endDocument()) {
        target.abortDocument();
        return JobResult::Aborted;
    }
    return JobResult::Printed;
}

}  // namespace printing
