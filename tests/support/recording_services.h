#pragma once
// System services for tests: reads and the connection test go over real HTTP (as the program's
// own do), everything the user would see or that would leave the test is recorded instead.
// Message boxes return at once; EndProgram records the code and lets the test go on.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/system_services.h"

namespace testsupport {

class RecordingServices final : public base::SystemServices {
public:
    struct Message {
        Text text;
        std::optional<Text> title;
    };

    // keepAlive runs during reads on the thread that made these services (a GUI test passes
    // the event processing); reads on other threads just wait.
    explicit RecordingServices(Text probeAddress, std::function<void()> keepAlive = {});

    Bytes ReadUrlBytes(const Text& address, std::stop_token stop = {}) override;
    bool ConnectionTest(std::stop_token stop = {}) override;
    void OpenInBrowser(const Text& address) override;
    void MessageBox(const Text& text, const std::optional<Text>& title) override;
    // Recorded as a question; answers confirmAnswer at once.
    void Confirm(const Text& text, const std::optional<Text>& title, Answered answered) override;
    void EndProgram(int exitCode) override;
    void SetClipboard(const Text& text) override;
    void PlaySound(const Bytes& wav) override;
    void KeepAlive() override;

    std::vector<Text> reads;  // every address read, in order (workers' reads too)
    // reads, while a worker may still add to it.
    std::vector<Text> ReadsSoFar();
    std::vector<Message> messages;
    std::vector<Message> questions;  // every Confirm
    bool confirmAnswer = true;
    std::vector<Text> browsed;  // addresses that reached the browser
    std::vector<int> endCodes;
    std::vector<Text> clipboard;  // every text put on the clipboard
    std::vector<Bytes> sounds;
    // "message", "confirm", "browse", "end" in the order they happened.
    std::vector<std::string> calls;

private:
    const Text probeAddress_;
    const std::function<void()> keepAlive_;
    const std::thread::id windowThread_ = std::this_thread::get_id();
    std::mutex readsMutex_;
};

}  // namespace testsupport
