// Runs a program and, when it ends, adds a line to a file: the user and system CPU seconds that it used, to the
// microsecond, and its peak in kilobytes. The benchmarks put it between Terraform and the provider, whose launches
// take some 10 to 30 ms: a meter that counts in hundredths of a second, and drops the rest of each, would hide most
// of that.
//
//   usage: meter FILE PROGRAM [ARGUMENT ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: meter FILE PROGRAM [ARGUMENT ...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("meter: fork");
    return 1;
  }
  if (child == 0) {
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  // Ctrl-C is the program's to answer, as it would be without the meter.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("meter: wait4");
      return 1;
    }
  }
  if (std::FILE* file = std::fopen(argv[1], "a")) {
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    std::fprintf(file, "%.6f %.6f %ld\n", seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_maxrss);
    std::fclose(file);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
