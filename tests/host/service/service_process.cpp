/*
 * Runs the service executable as a child process and talks to it over loopback HTTP. Start forks
 * and execs it on port 0, then reads the child's first stdout line through a pipe to learn the
 * port it picked. Stop signals the child and reaps it. Control, Post and Get each open a new
 * httplib client on port_. pid_ is -1 whenever no child is tracked, so Stop and the destructor can
 * both run after a failed or finished Start.
 */
#include "service_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "net/json_text.h"

namespace ygz::test {
namespace {

// Reads from fd until a whole line has arrived or the time is up.
std::string ReadLine(int fd, std::chrono::milliseconds limit) {
  // The result may be a partial line without a newline, or empty, if time runs out, poll fails or
  // the writer closes. It may also hold more than one line. The caller has to check it.
  std::string line;
  auto end = std::chrono::steady_clock::now() + limit;
  while (line.find('\n') == std::string::npos) {
    // The remaining time is recomputed on every pass, so the whole wait never exceeds limit,
    // however many chunks arrive.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[256];
    ssize_t got = read(fd, chunk, sizeof chunk);
    // A read of 0 means every write end is closed, for example because the child exited before
    // printing anything.
    if (got <= 0) break;
    line.append(chunk, static_cast<std::size_t>(got));
  }
  return line;
}

// httplib takes these limits in seconds.
httplib::Client Client(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(20);
  return client;
}

}  // namespace

ServiceProcess::ServiceProcess(std::filesystem::path dataDir, std::filesystem::path logFile)
    : dataDir_(std::move(dataDir)), logFile_(std::move(logFile)) {}

ServiceProcess::~ServiceProcess() { Stop(); }

bool ServiceProcess::Start(const std::vector<std::string>& extraArgs) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Listening on port 0 lets the service choose a free port, which it reports on its ready line.
  std::vector<std::string> args = {YGZ_SERVICE_EXE, "--listen", "127.0.0.1:0", "--data", dataDir_.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = fork();
  if (pid_ == 0) {
    // The child's stdout becomes the pipe so its ready line reaches ReadLine. stderr goes to the
    // log file only if that file opened; otherwise it stays inherited.
    dup2(ready[1], STDOUT_FILENO);
    if (log >= 0) dup2(log, STDERR_FILENO);
    close(ready[0]);
    std::vector<char*> argv;
    // execv needs non-const char pointers; args lives in the child until exec replaces the process
    // image.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit keeps the forked copy from running the parent's exit handlers and destructors when
    // exec fails.
    _exit(127);
  }
  // The parent must close its write end. Otherwise ReadLine never sees end-of-file if the child
  // dies, and waits the full 20 s.
  close(ready[1]);
  if (log >= 0) close(log);
  if (pid_ < 0) {
    close(ready[0]);
    return false;
  }
  std::string line = ReadLine(ready[0], std::chrono::seconds(20));
  close(ready[0]);
  std::size_t colon = line.rfind(':');
  // For a line ending in ":45123\n", atoi stops at the newline and yields 45123. A line with no
  // colon gives port 0.
  port_ = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
  // A wrong prefix or a port that is not positive counts as failure, and Stop reaps the child,
  // which may still be running.
  if (line.rfind("ygz-service listening on ", 0) != 0 || port_ <= 0) {
    Stop();
    return false;
  }
  return true;
}

int ServiceProcess::Stop() {
  // This is also the result after a failed fork, where pid_ is negative.
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  // 200 polls of 50 ms make the 10 s grace period.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // An exit caused by a signal also yields -1, the same as a forced kill.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

std::string ServiceProcess::Log() const {
  std::ifstream in(logFile_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Json::Value ServiceProcess::Control(std::string_view method, std::string_view route, const std::string& body,
                                    int* status) {
  httplib::Client client = Client(port_);
  std::string path = "/_control/" + std::string(route);
  // Any method other than GET, PUT or DELETE is sent as a JSON POST.
  httplib::Result result = method == "GET"    ? client.Get(path)
                           : method == "PUT"  ? client.Put(path, body, "text/plain")
                           : method == "DELETE" ? client.Delete(path)
                                                : client.Post(path, body, "application/json");
  if (status) *status = result ? result->status : 0;
  Json::Value reply;
  // The result of ParseJson is not checked; a body that does not parse leaves reply null.
  if (result) ParseJson(result->body, reply);
  return reply;
}

int ServiceProcess::Post(std::string_view path, const std::string& body, std::string* reply) {
  httplib::Client client = Client(port_);
  httplib::Result result = client.Post(std::string(path), body, "application/x-www-form-urlencoded");
  if (!result) return 0;
  if (reply) *reply = result->body;
  return result->status;
}

int ServiceProcess::Get(std::string_view path, std::string* reply) {
  httplib::Client client = Client(port_);
  httplib::Result result = client.Get(std::string(path));
  if (!result) return 0;
  if (reply) *reply = result->body;
  return result->status;
}

}  // namespace ygz::test
