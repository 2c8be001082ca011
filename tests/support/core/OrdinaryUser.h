#pragma once

// Runs a step as an ordinary user. Root may write any file, so whatever
// depends on permissions is tried by someone who may not: when the tests run
// as root, a child process that has become the user "nobody" runs the step;
// otherwise a child process of the user running the tests does. The step
// gives back a text for the test to check. Header only.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quav::test {

struct OrdinaryUser
{
    uid_t uid;
    gid_t gid;
    // True when the tests run as root and the step runs as "nobody".
    bool switched;
};

// The user who runs steps; empty, with the reason in `why`, when root has no
// "nobody" to become.
inline std::optional<OrdinaryUser> FindOrdinaryUser(std::string &why)
{
    if (::geteuid() != 0)
        return OrdinaryUser{::geteuid(), ::getegid(), false};
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        why = "the tests run as root and there is no user \"nobody\" to run them as";
        return std::nullopt;
    }
    return OrdinaryUser{nobody->pw_uid, nobody->pw_gid, true};
}

// Runs `step` in a child process as `user` and gives back its text; empty,
// with the reason in `why`, when the child could not become the user or
// cannot reach `folder` (a temporary folder inside one only root may enter).
inline std::optional<std::string> RunAsOrdinaryUser(const OrdinaryUser &user,
                                                    const std::string &folder,
                                                    const std::function<std::string()> &step,
                                                    std::string &why)
{
    int out[2];
    if (::pipe(out) != 0) {
        why = "no pipe to the child process";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        why = "no child process";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(out[0]);
        // The first byte says whether the step ran: 'r' ran, 's' skipped.
        std::string reply;
        if (user.switched &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
            reply = "sthe child process could not become the user \"nobody\"";
        } else if (::access(folder.c_str(), X_OK) != 0) {
            reply = "sthe ordinary user cannot reach " + folder;
        } else {
            reply = "r" + step();
        }
        const char *p = reply.data();
        std::size_t left = reply.size();
        while (left > 0) {
            const ssize_t n = ::write(out[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string reply;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        reply.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
        why = "the child process ended abnormally";
        ADD_FAILURE() << why;
        return std::nullopt;
    }
    if (reply[0] != 'r') {
        why = reply.substr(1);
        return std::nullopt;
    }
    return reply.substr(1);
}

} // namespace quav::test
