#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// A program started as a separate process for the length of one test. It dies with the test
// process, and Stop() (or the destructor) ends it and collects it, so nothing is left behind.
class ChildProcess {
  public:
    // Starts program with the environment of this process, changed by overrides ("NAME=value"
    // replaces NAME) and with the variables in removed taken out.
    ChildProcess(const std::string& program, const std::vector<std::string>& overrides,
                 const std::vector<std::string>& removed);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return FPid; }
    bool Running();
    // How it ended, for messages: "running", "exited with N" or "killed by signal N".
    std::string Status();
    // Asks it to end, then kills it if it is still there after grace.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

  private:
    void Collect(int options);

    pid_t FPid = -1;
    bool FEnded = false;
    int FWaitStatus = 0;
};

}  // namespace e2e
