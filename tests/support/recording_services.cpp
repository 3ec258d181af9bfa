/*
 * Test services whose network calls run for real and whose other effects are only recorded.
 * Address reads and the connection probe go to the base functions with a fixed time limit and a
 * callback into KeepAlive. The rest append their arguments to public lists, and browse, message,
 * confirm and end also add a word to one shared list that gives their order.
 */
#include "support/recording_services.h"

#include "base/url_read.h"

namespace testsupport {

RecordingServices::RecordingServices(Text probeAddress, std::function<void()> keepAlive)
    : probeAddress_(std::move(probeAddress)), keepAlive_(std::move(keepAlive)) {}

Bytes RecordingServices::ReadUrlBytes(const Text& address, std::stop_token stop) {
    {
        // The lock covers the append alone and is released before the read, so ReadsSoFar doesn't
        // wait for the network. The address is noted first, so a failed read is listed too.
        std::lock_guard lock(readsMutex_);
        reads.push_back(address);
    }
    return base::ReadUrlBytes(
        address, base::kPictureReadTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

std::vector<Text> RecordingServices::ReadsSoFar() {
    std::lock_guard lock(readsMutex_);
    return reads;
}

bool RecordingServices::ConnectionTest(std::stop_token stop) {
    return base::ProbeConnection(
        probeAddress_, base::kProbeTimeoutSeconds, [this] { KeepAlive(); }, stop);
}

void RecordingServices::OpenInBrowser(const Text& address) {
    // Refused addresses never reach the browser, as with the real one.
    if (!base::IsBrowsableAddress(address)) return;
    browsed.push_back(address);
    calls.push_back("browse");
}

void RecordingServices::MessageBox(const Text& text, const std::optional<Text>& title) {
    messages.push_back({text, title});
    calls.push_back("message");
}

void RecordingServices::Confirm(const Text& text, const std::optional<Text>& title,
                                Answered answered) {
    questions.push_back({text, title});
    calls.push_back("confirm");
    // The question is recorded before the answer, so whatever the callback records comes after it
    // in calls.
    if (answered) answered(confirmAnswer);
}

void RecordingServices::EndProgram(int exitCode) {
    endCodes.push_back(exitCode);
    calls.push_back("end");
}

void RecordingServices::SetClipboard(const Text& text) { clipboard.push_back(text); }

void RecordingServices::PlaySound(const Bytes& wav) { sounds.push_back(wav); }

void RecordingServices::KeepAlive() {
    // The thread check keeps the callback off worker threads; the empty check is needed because
    // calling an empty std::function throws.
    if (keepAlive_ && std::this_thread::get_id() == windowThread_) keepAlive_();
}

}  // namespace testsupport
