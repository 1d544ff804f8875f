#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// A library for the tests that stands between the program and the C library's file calls
// (linked into a test program ahead of the C library, or preloaded into another program) and
// fails the call a test names, once, at the count it names, or runs what a test gives just
// before a call, to change the files under the program's feet. Calls are counted, and failed, only
// on the thread that armed it, between Arm and Disarm.
//
// Preloaded, it arms itself for the program's main thread from the environment:
//   NDISCFG_FAULT="fsetxattr 1 EIO"    the first fsetxattr fails with EIO
// (errors by name: EIO, ENOSPC, EINTR, EACCES, EPERM).
namespace ndis::faults {

// Runs `run` just before the `nth` call of `call` is passed on; calls made by `run` itself are
// neither counted nor failed.
struct Hook
{
    std::string call;
    int nth = 0;
    std::function<void()> run;
};

struct Plan
{
    std::string call;        // as the C library names it: "write", "openat", "fsetxattr", ...
    int nth = 0;             // the call to fail, counting from 1; 0 fails none
    int error = 0;           // the errno it fails with
    bool shortWrite = false; // a write instead takes half of what it is given, and succeeds
    bool unnamedFilesUnsupported = false; // every O_TMPFILE open fails as on a file system
                                          // without them
    std::vector<Hook> hooks = {};
};

// The calls this library can fail.
const char* const* Calls();

void Arm(const Plan& armedPlan);
// How often each call was made while armed.
std::map<std::string, int> Disarm();

} // namespace ndis::faults
