#pragma once

#include <functional>

// Runs body in a child process that has given up root rights (as "nobody"),
// so that file permissions hold as they do for a user; when the test is not
// run as root, in a child process as it is. Returns body's result, or -1 when
// the child could not be run.
int runAsNonRoot(const std::function<int()>& body);

// Whether this process runs as root.
bool runningAsRoot();
