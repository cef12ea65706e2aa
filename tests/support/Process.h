// Starting programs of the build as real processes from a test (paths and
// command lines in UTF-8).
#pragma once

#include "toolkit/Handles.h"

#include <string>

namespace testsupport {

// Full Windows path of a file in the build's binary folder (beside the test).
std::string BinPath(const std::string& name);

class ChildProcess {
public:
    // Starts the command line; the test fails when it cannot be started.
    explicit ChildProcess(const std::string& commandLine);
    DWORD Id() const { return id_; }
    // Waits up to timeoutMs while handling this thread's messages (a child may
    // send us one); true when the process ended.
    bool Wait(DWORD timeoutMs);
    DWORD ExitCode() const;
    HANDLE Handle() const { return process_.get(); }

private:
    toolkit::UniqueKernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace testsupport
