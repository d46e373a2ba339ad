#include "ServicesCommand.h"

#include "ServicesServer.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

namespace ck::app {

CLI::App* AddServicesCommand(CLI::App& app, ServicesOptions& options) {
    CLI::App* command = app.add_subcommand(
        "services",
        "Serve the network time and the published version record on this machine (docs/services.md)");
    command->add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
    command->add_option("--port", options.port, "Port to listen on (default 8080; 0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    command
        ->add_option("--data", options.dataDir, "Folder holding version.json, the published version record")
        ->check(CLI::ExistingDirectory);
    return command;
}

int RunServices(const ServicesOptions& options) {
    // The signals are taken by a thread of their own (sigwait), which stops the server: a signal
    // handler may not call into the server. Blocked before any thread starts, so every thread inherits it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ServicesServer server(options.dataDir);
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "casualkit services: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("casualkit services: http://%s:%d/time and http://%s:%d/version (Ctrl-C stops)\n",
                options.host.c_str(), port, options.host.c_str(), port);
    std::fflush(stdout);
    std::atomic<bool> listening{true};
    std::thread stopper([&server, &signals, &listening] {
        int received = 0;
        sigwait(&signals, &received);
        if (listening) {
            server.Stop();
        }
    });
    server.Listen();
    // Listen also ends on its own when the listening socket fails; the waiting thread is woken then.
    if (listening.exchange(false)) {
        pthread_kill(stopper.native_handle(), SIGTERM);
    }
    stopper.join();
    return 0;
}

}  // namespace ck::app
