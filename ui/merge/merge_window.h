// The merge window: an exchanged database file (a colleague's, from the MDB
// folder) read beside the office's units, each of its units shown with how
// it matches the office's and, for a unit that differs, its fields side by
// side; the user decides per unit or for all of a kind, and nothing is
// written before the merge is confirmed.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "merge/compare.h"
#include "records/connection.h"
#include "ui/common/controls.h"
#include "ui/common/window.h"
#include "ui/merge/comparison_view.h"
#include "units/record_rows.h"

namespace merge_ui {

// The office's database as the window that owns it lends it to the merge.
struct Office {
    records::Connection* db = nullptr;
    // The office's Access file, copied before a merge changes it; empty when
    // the database is on a server.
    std::string databaseFile;
    // Keeps other saves off the connection while the merge uses it, saying
    // why (a listing under way stops first); an empty text lets them go again.
    std::function<void(const std::string& why)> holdSaves;
    // Lists every unit again once the merge changed them.
    std::function<void()> listAll;
};

class MergeWindow : public ui::SingleWindow<MergeWindow> {
public:
    enum Id {
        kFileCaption = 101,
        kFile,
        kChoose,
        kStop,
        kStatus,
        kUnits,
        kDetailsHeading,
        kDetails,
        kOneCaption,
        kAdd,
        kTake,
        kKeep,
        kAllCaption,
        kAddAllNew,
        kTakeAllDifferent,
        kKeepAll,
        kCounts,
        kApply,
        kClose,
    };
    explicit MergeWindow(Office office);
    ~MergeWindow() override;
    // Created hidden, centred over `owner`; ui::runModal() shows and runs it.
    bool create(HWND owner);

    HWND control(int id) const { return controls_[id]; }
    const std::vector<merge::Comparison>& plan() const { return plan_; }
    // Whether a file is being read or a merge written.
    bool busy() const { return busy_; }

    // The commands, as the buttons run them.
    void chooseFile();
    void stop();
    void addSelected();
    void takeSelected();
    void keepSelected();
    void addAllNew();
    void takeAllDifferent();
    void keepAll();
    void applyPlan();
    void close();

    // Reads the file at `path` and shows its units beside the office's.
    void readFile(const std::string& path);

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Table;
    class Busy;

    bool onCreate();
    void onCommand(int id);
    LRESULT onNotify(const NMHDR* n);
    void updateButtons();

    // The file's units, read on a thread of their own, then the office's,
    // read between the window's messages; false, after saying why, unless
    // both were read whole.
    bool readBoth(const std::string& path, units::RecordRows& file, units::RecordRows& office);
    bool readExchange(const std::string& path, units::RecordRows& file);
    bool readOffice(units::RecordRows& office);
    void clearPlan();
    void showCounts();
    void showDetails();
    void refreshRows();
    void setStatus(const std::string& text);
    // Gives the selected unit `choice` (into the office unit picked on the
    // right, for a key several share); says what it needs when it cannot.
    void decideSelected(merge::Choice choice);
    void decideAll(merge::Match match, merge::Choice choice);

    Office office_;
    ui::Controls controls_;
    std::string path_;
    units::RecordRows officeRows_, fileRows_;
    std::vector<merge::Comparison> plan_;
    ComparisonView view_{plan_, officeRows_, fileRows_};
    bool busy_ = false;
    bool closeAsked_ = false;
    std::atomic<bool> stop_{false};
    bool commandRunning_ = false;
};

// What the main window's merge command does: runs the window modally over
// `owner`, or brings the open one to the front.
void runMergeWindow(const Office& office, HWND owner);

}  // namespace merge_ui
