// measure: runs one command and prints what it cost, so that the scripts need
// neither hyperfine nor GNU time.
//
//   measure PROGRAM [ARG...]  <input  >output
//
// The command inherits the standard descriptors as the shell redirected them.
// On standard error, one line:
//   wall=<seconds> user=<seconds> sys=<seconds> maxrss=<KiB> status=<code>
// maxrss is the child's own peak resident set, from wait4.  This program is
// kept free of iostreams so that the fork it starts from, which counts in the
// child's peak until exec, is smaller than any program it measures.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: measure PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const double start = now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("measure: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("measure: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("measure: wait4");
    return 2;
  }
  const double wall = now() - start;
  const int code =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::fprintf(stderr, "wall=%.6f user=%.6f sys=%.6f maxrss=%ld status=%d\n",
               wall, seconds(usage.ru_utime), seconds(usage.ru_stime),
               usage.ru_maxrss, code);
  return code;
}
