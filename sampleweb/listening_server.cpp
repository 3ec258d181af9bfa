/*
 * Runs a server's blocking accept loop on its own thread. The constructor binds first, so a port
 * failure is thrown to the caller before any thread exists, then waits for the loop to start. The
 * server is held by reference and must outlive this object.
 */
#include "sampleweb/listening_server.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace sampleweb {

ListeningServer::ListeningServer(httplib::Server& server, int port, const std::string& name)
    : server_(server) {
    if (port == 0)
        port_ = server_.bind_to_any_port("127.0.0.1");
    else if (server_.bind_to_port("127.0.0.1", port))
        port_ = port;
    else
        port_ = -1;
    if (port_ <= 0)
        throw std::runtime_error(name + ": cannot listen on 127.0.0.1 port " +
                                 std::to_string(port));
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        // Set when the loop returns, so that the constructor's wait also ends if listening fails
        // at once.
        listenEnded_ = true;
    });
    // stop() only reaches a server that has begun listening.
    while (!server_.is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ListeningServer::~ListeningServer() { Stop(); }

void ListeningServer::Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

}  // namespace sampleweb
