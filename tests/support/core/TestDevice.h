#pragma once

// A character device for tests of writers that must leave devices alone.
// A writer at fault replaces what it writes over, and a root test run may
// replace anything: so, when the tests may make device nodes, each test
// gets a node of its own (a copy of the null device) in its temporary
// folder. Otherwise the system's /dev/null stands in, which a user who may
// not make device nodes cannot replace either. Header only.

#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace quav::test {

inline std::string MakeTestDevice(const std::string &folder)
{
    const std::string node = folder + "/null-device";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return node;
    return "/dev/null";
}

} // namespace quav::test
