// lizhou-sampleweb [--port N] [--ini PATH] [--config normal|end|update|notice]
// Serves the sample web on 127.0.0.1, writes a lizhou.ini pointing at it (its
// collection-API sources included), prints the root and serves until SIGINT or SIGTERM.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "sampleweb/config_documents.h"
#include "sampleweb/sample_web.h"

namespace {

int Usage() {
    std::cerr << "usage: lizhou-sampleweb [--port N] [--ini PATH] "
                 "[--config normal|end|update|notice]\n";
    return 2;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::filesystem::path ini = ExecutableFolder() / "lizhou.ini";
    std::string config = "normal";
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (option == "--port") {
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                return Usage();
            }
            if (port < 0 || port > 65535) return Usage();
        } else if (option == "--ini") {
            ini = value;
        } else if (option == "--config" && sampleweb::IsConfigName(value)) {
            config = value;
        } else {
            return Usage();
        }
    }

    // Block the stop signals before the server's threads start, so they reach sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        sampleweb::SampleWeb web(port);
        web.WriteSettings(ini, config, sampleweb::SampleWeb::ApiSites::WithStreams);
        std::cout << web.Root() << std::endl;
        std::cerr << "settings written to " << ini.string() << "\n";
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
