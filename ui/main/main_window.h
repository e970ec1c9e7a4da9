// The main window: the record list with its count, the sidebar commands,
// the keyword search, the status-bar clock, hiding to the notification area,
// the pop-up menu over the list and the desktop shortcut; what the checks
// find in the listed units (the rows' pictures, their count, the units with
// findings alone, worst first, and their export), and the statistics over
// the listed units. It owns the database connection from its creation until
// it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

#include "checks/rules.h"
#include "records/connection.h"
#include "records/unit.h"
#include "stats/summary.h"
#include "ui/common/controls.h"
#include "base/scoped.h"
#include "ui/common/window.h"
#include "ui/main/checks_tally.h"
#include "ui/main/listed_units.h"
#include "ui/main/record_list.h"
#include "ui/main/tray_icon.h"
#include "units/unit_store.h"

namespace ui {

class MainWindow : public Window, public units::SaveTarget {
public:
    enum Id {
        kBanner = 201,
        kBannerTitle,
        kUpdateStatus,  // holds the fetched update status text, out of sight
        kSidebar,
        kSidebarHeader,
        kSidebarHeaderText,
        kAdd,
        kEdit,
        kDelete,
        kShowAll,
        kTransfer,
        kPrint,
        kPassword,
        kListFrame,
        kList,
        kCount,
        kSearchBox,
        kSearch,
        kHide,
        kAnnouncement,
        kStatusBar,
        kMerge,
        kAttention,   // lists the units with findings, worst first
        kStatistics,  // opens the statistics over the listed units
        // pop-up menu commands
        kMenuEdit = 301,
        kMenuDelete,
        kMenuPrint,
        kMenuAbout,
        kMenuUpdate,
        kMenuWebSite,
        kMenuExport,
        kMenuMerge,
        kMenuSendPart,
        kMenuAttention,
        kMenuStatistics,
        kMenuFigures,
        kMenuExportFindings,
    };
    static constexpr UINT kTrayMessage = WM_APP + 1;
    static constexpr UINT kTrayIconId = 1;
    static constexpr UINT_PTR kClockTimer = 1;
    static constexpr UINT_PTR kChecksTimer = 2;  // judges the listed units in idle time
    static constexpr int kTallyPart = 1;         // the status bar's part with the count of units with findings

    // What the window opens or runs elsewhere. Each may be left empty until
    // the window it opens exists.
    struct Actions {
        std::function<void()> openAddForm;
        std::function<void(const records::Unit&)> openEditForm;  // the unit of the selected row
        std::function<void(HWND owner)> openPasswordWindow;
        std::function<void(HWND owner)> openTransferWindow;
        std::function<void(HWND owner)> openAnnouncementWindow;
        std::function<void()> checkForUpdate;
        std::function<void(HWND owner, const records::Unit&)> printUnit;  // the unit of the selected row
        std::function<void(HWND owner)> openMergeWindow;
        std::function<void(HWND owner, const units::RecordRows& listed)> sendPart;  // the rows the list shows
        // The statistics over the units listed now, `coverage` saying which they are.
        std::function<void(HWND owner, const stats::Units& units, const std::string& coverage)> openStatistics;
        // The settings window of the office's figures; new figures come back through setFigures().
        std::function<void(HWND owner)> editFigures;
    };

    // `connection` is the ODBC connection text of the database the window
    // opens when it is created (records::chosenConnection).
    MainWindow(std::string connection, Actions actions);
    ~MainWindow() override { destroy(); }  // while this is still a MainWindow, so its clean-up runs
    bool create();

    HWND control(int id) const { return controls_[id]; }
    RecordList& list() { return list_; }
    records::Connection& database() { return db_; }

    // What the record forms save through.
    units::UnitStore& store() override { return store_; }
    void rowsChanged() override;
    void setCountText(const std::string& text) override;
    std::string savesHeld() const override { return savesHeld_; }
    // Keeps the record forms' saves off the connection while other work
    // writes through it, saying why; a listing under way stops first. An
    // empty text lets them go again.
    void holdSaves(std::string why) {
        stopRunningListing();
        savesHeld_ = std::move(why);
    }

    // Lists every unit; a listing that fails says why, in a box and in the count label.
    void fullListing();
    void search();
    // The units with findings alone, worst first, from every unit of the database.
    void showAttention();
    // Lists exactly the units of these record numbers, in this order, read from the database.
    void listUnits(const std::vector<std::int32_t>& recordNumbers);
    // The office's figures the checks use: the rows are judged again.
    void setFigures(const checks::RegionalFigures& figures);
    const checks::RegionalFigures& figures() { return list_.checks().figures(); }
    Listed listed() const { return listed_; }
    // Runs `work` on the database's own files (a copy to upload, say) while
    // the window's connection lets go of them; a listing under way stops
    // first, as before a save. False when the connection could not be
    // taken up again (the next statement tries again).
    bool withDatabaseClosed(const std::function<void()>& work);
    bool trayIconShown() const { return tray_.shown(); }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onDestroyed() override;

private:
    struct ListingRun {
        bool stopped = false;
    };
    struct Table;  // the control table and the pop-up menu, each row with its handler

    bool onCreate();
    void onCommand(int id);
    void onSize(WPARAM kind);
    LRESULT onNotify(const NMHDR* n);
    void onClock();
    void onTray(LPARAM event);
    void onShowWindow(bool shown);
    void onDestroy();

    // Handlers of the controls and the menu items.
    void openAddForm();
    void editSelected();
    void openPasswordWindow();
    void openTransferWindow();
    void openAnnouncementWindow();
    void checkForUpdate();
    void exportList();
    void openMergeWindow();
    void sendPart();
    void openStatistics();
    void editFigures();
    void exportFindings();

    void edit(const char* noSelectionText);
    // Whether the row names a stored unit; says what to do when it does not.
    bool carriesRecordNumber(int row);
    // The unit a list row shows, as the list holds it.
    records::Unit unitAt(int row) const;
    void deleteSelected();
    void print();
    void about();
    void openWebSite();
    void hide();
    void showPopupMenu();
    void stopRunningListing();
    void placeStatusBar();
    // The box that says a listing failed, and why.
    void tellListingFailed(const records::Failure& why);

    std::string connection_;
    Actions actions_;
    Controls controls_;
    RecordList list_;
    records::Connection db_;
    units::UnitStore store_{db_, list_.rows()};
    base::ScopedBitmap banner_;
    base::ScopedBitmap sidebarHeader_;
    base::ScopedMenu menu_;
    std::string listingCount_;  // what the last full listing put into the count label
    TrayIcon tray_{kTrayIconId, kTrayMessage};
    ChecksTally tally_{list_.checks(), kChecksTimer, kTallyPart};
    Listed listed_ = Listed::All;
    ListingRun* runningListing_ = nullptr;
    bool commandRunning_ = false;
    std::string savesHeld_;
};

}  // namespace ui
