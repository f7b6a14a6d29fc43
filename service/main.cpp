// ygz-service: the stand-in for the freight-information service, for the
// demo and the end-to-end tests. See service/README.md.
#include <signal.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <thread>

#include "control_api.h"
#include "listing_generator.h"
#include "net/des_cipher.h"
#include "service_log.h"
#include "service_options.h"
#include "service_server.h"
#include "service_state.h"
#include "version_file.h"

using namespace ygz::service;

int main(int argc, char** argv) {
  std::string error;
  std::optional<ServiceOptions> options = ParseServiceOptions(argc, argv, error);
  if (!options) {
    std::cerr << "ygz-service: " << error << "\n" << kServiceUsage;
    return 2;
  }
  std::optional<ygz::DesCipher> cipher =
      ygz::DesCipher::FromKey(options->key.empty() ? ygz::kProductKey : std::string_view(options->key));
  if (!cipher) {
    std::cerr << "ygz-service: --key must be exactly 8 bytes\n";
    return 2;
  }
  std::error_code dirError;
  std::filesystem::create_directories(options->dataDir, dirError);

  // Signals are taken by a thread of their own, so the server stops cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  ServiceState state(*cipher, options->dataDir);
  if (!state.db.Open(options->dataDir / "ygz-service.db3", error)) {
    std::cerr << "ygz-service: " << error << "\n";
    return 1;
  }
  if (!ReadVersionFile(state.VersionFile())) WriteVersionFile(state.VersionFile(), DefaultVersionFile());

  ListingGenerator generator(state, options->rate);
  ServiceServer server(state, generator);
  int port = server.Bind(options->host, options->port);
  if (port < 0) {
    std::cerr << "ygz-service: cannot listen on " << options->host << ":" << options->port << "\n";
    return 1;
  }
  generator.Start();
  std::atomic<bool> signalled = false;
  std::thread stopper([&server, &state, &generator, &signalled, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    state.stopping = true;
    generator.Stop();
    server.Stop();
  });
  // Tests and scripts wait for this line to know the server is ready.
  std::printf("ygz-service listening on %s:%d\n", options->host.c_str(), port);
  std::fflush(stdout);
  LogLine("serving " + options->dataDir.string() + " on " + options->host + ":" + std::to_string(port));

  bool served = server.Run();
  generator.Stop();
  // Wake the signal thread if the server ended by itself.
  if (!signalled) kill(getpid(), SIGTERM);
  stopper.join();
  LogLine("stopped");
  return served ? 0 : 1;
}
