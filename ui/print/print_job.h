// A print job as plain logic: which pages go to the printer in which order
// for the pages, copies and collation the user chose, and the order of the
// calls that print them, ending the job on the first failure.
#pragma once

#include <vector>

namespace printing {

struct PrintRequest {
    int fromPage = 1;  // from 1
    int toPage = 0;    // 0: to the last page
    int copies = 1;
    bool collate = true;  // copy after copy, else each page as often as there are copies
};

// Page indexes (from 0) in printing order; the range is kept within the
// pages there are.
std::vector<int> pageOrder(int pageCount, const PrintRequest& request);

// What a job needs of a printer. Each call answers whether it worked.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual bool startDocument() = 0;
    virtual bool startPage() = 0;
    virtual bool drawPage(int index) = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
};

enum class JobResult {
    Printed,
    NotStarted,  // the printer refused the document; nothing was sent
    Aborted,     // a call failed on the way; the job was ended with abortDocument
};

JobResult runJob(PrintTarget& target, const std::vector<int>& pages);

}  // namespace printing
