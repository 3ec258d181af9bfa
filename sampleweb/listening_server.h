#pragma once
// An httplib server listening on 127.0.0.1 from a thread of its own: bound in the
// constructor (a port that cannot be had is an exception), listening when the constructor
// returns, stopped and joined by Stop() or the destructor.
#include <atomic>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sampleweb {

class ListeningServer final {
public:
    // port 0: any free port. `name` says whose server could not listen.
    ListeningServer(httplib::Server& server, int port, const std::string& name);
    ~ListeningServer();
    ListeningServer(const ListeningServer&) = delete;
    ListeningServer& operator=(const ListeningServer&) = delete;

    int Port() const { return port_; }
    // Ends the listening and joins its thread; later calls do nothing.
    void Stop();

private:
    httplib::Server& server_;
    int port_ = 0;
    std::atomic<bool> listenEnded_ = false;
    std::thread thread_;
};

}  // namespace sampleweb
