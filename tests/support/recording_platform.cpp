/*
 * Sends reads and the connection probe on to the app functions, and turns whatever a user would
 * notice into list entries that a test checks afterwards. Both network calls pass KeepAlive as
 * their callback, so the test's hook can run during them. Browsing, boxes and program end also add
 * a word to calls, which keeps their order across the separate lists.
 */
#include "support/recording_platform.h"

#include "app/url_read.h"

namespace testsupport {

RecordingPlatform::RecordingPlatform(Text probeAddress, std::function<void()> keepAlive)
    : probeAddress_(std::move(probeAddress)), keepAlive_(std::move(keepAlive)) {}

Bytes RecordingPlatform::ReadUrlBytes(const Text& address, std::stop_token stop) {
    {
        // Held for the push alone, so the slow read below blocks neither another reader nor
        // ReadsSoFar.
        std::lock_guard lock(readsMutex_);
        reads.push_back(address);
    }
    return app::ReadUrlBytes(address, app::kPictureReadTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

std::vector<Text> RecordingPlatform::ReadsSoFar() {
    std::lock_guard lock(readsMutex_);
    return reads;
}

bool RecordingPlatform::ConnectionTest(std::stop_token stop) {
    return app::ProbeConnection(probeAddress_, app::kProbeTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

void RecordingPlatform::OpenInBrowser(const Text& address) {
    // Refused addresses never reach the browser, as with the real one.
    if (!app::IsBrowsableAddress(address)) return;
    browsed.push_back(address);
    calls.push_back("browse");
}

void RecordingPlatform::MessageBox(const Text& text, const std::optional<Text>& title) {
    messages.push_back({text, title});
    calls.push_back("message");
}

bool RecordingPlatform::Confirm(const Text& text, const std::optional<Text>& title) {
    questions.push_back({text, title});
    calls.push_back("confirm");
    return confirmAnswer;
}

void RecordingPlatform::EndProgram(int exitCode) {
    endCodes.push_back(exitCode);
    calls.push_back("end");
}

void RecordingPlatform::SetClipboard(const Text& text) {
    clipboard.push_back(text);
}

void RecordingPlatform::PlaySound(const Bytes& wav) {
    sounds.push_back(wav);
}

void RecordingPlatform::KeepAlive() {
    // Calls from other threads, or with an empty hook, fall through without effect.
    if (keepAlive_ && std::this_thread::get_id() == windowThread_) keepAlive_();
}

}  // namespace testsupport
