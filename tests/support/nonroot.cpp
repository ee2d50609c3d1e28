/*
 * Forks to run a test body without root rights and passes its result back as the exit code.
 */
#include "nonroot.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
}

bool runningAsRoot() {
    return geteuid() == 0;
}

int runAsNonRoot(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The group goes first: after setuid the process may no longer change it.
        if (runningAsRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(255);
        _exit(body() & 0xff);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}
