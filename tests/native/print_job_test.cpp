// The print job's order of pages for the pages, copies and collation the
// user chose, and its calls to the printer, ended at the first failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/print/print_job.h"

using namespace printing;

TEST(PrintJob, PageOrder) {
    const struct {
        int pages;
        PrintRequest request;
        std::vector<int> expected;
    } cases[] = {
        {3, {}, {0, 1, 2}},
        {3, {2, 3, 1, true}, {1, 2}},
        {3, {1, 2, 2, true}, {0, 1, 0, 1}},
        {3, {1, 2, 2, false}, {0, 0, 1, 1}},
        {3, {2, 9, 1, true}, {1, 2}},  // a range past the end stops at the last page
        {2, {3, 4, 1, true}, {}},      // the chosen printer's paper left fewer pages
        {1, {0, 0, 0, true}, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageOrder(c.pages, c.request), c.expected)
            << c.request.fromPage << "-" << c.request.toPage << " x" << c.request.copies;
}

namespace {

// Records the calls; the call numbered `failAt` (from 1) fails.
class Recorder : public PrintTarget {
public:
    explicit Recorder(int failAt) : failAt_(failAt) {}
    std::string calls;
    bool startDocument() override { return call("doc "); }
    bool startPage() override { return call("start "); }
    bool drawPage(int index) override { return call("draw" + std::to_string(index) + " "); }
    bool endPage() override { return call("end "); }
    bool endDocument() override { return call("enddoc"); }
    void abortDocument() override { calls += "ABORT"; }

private:
    bool call(const std::string& name) {
        calls += name;
        return ++n_ != failAt_;
    }
    int failAt_, n_ = 0;
};

}  // namespace

TEST(PrintJob, CallsAndTheirFailures) {
    const struct {
        int failAt;
        JobResult result;
        const char* calls;
    } cases[] = {
        {0, JobResult::Printed, "doc start draw0 end start draw2 end enddoc"},
        {1, JobResult::NotStarted, "doc "},
        {2, JobResult::Aborted, "doc start ABORT"},
        {3, JobResult::Aborted, "doc start draw0 ABORT"},
        {6, JobResult::Aborted, "doc start draw0 end start draw2 ABORT"},
        {8, JobResult::Aborted, "doc start draw0 end start draw2 end enddocABORT"},
    };
    for (const auto& c : cases) {
        Recorder r(c.failAt);
        EXPECT_EQ(runJob(r, {0, 2}), c.result) << c.failAt;
        EXPECT_EQ(r.calls, c.calls) << c.failAt;
    }
}
