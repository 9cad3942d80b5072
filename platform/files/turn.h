#pragma once
// Turns at the files of a folder among the runs that share it: while one run holds the turn
// of a folder, another run's turn at the same folder waits until the first lets go. The host
// lets go of a turn when the run that held it ends, however it ends, so a killed run holds no
// one up. Taking a turn costs no virtual time. A turn taken while the run holds the same
// folder's turn already holds it. Where the host cannot hold a folder so, the turn holds
// nothing.
#include <functional>
#include <string>
#include <string_view>

namespace pc {

class FolderTurn {
  public:
    // The turn of the folder that holds (or would hold) the file of this DOS name.
    explicit FolderTurn(const std::string& dosName);
    ~FolderTurn();
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

  private:
    std::string folder_;
    int folderFd_ = -1;
};

// Tests see a turn wait: the observer hears "waiting" before a turn that another run holds.
using FolderTurnObserver = std::function<void(std::string_view point)>;
void setFolderTurnObserver(FolderTurnObserver observer);

} // namespace pc
