#pragma once
// The system services on Qt: reads and the probe on FetchPage (the window keeps
// painting meanwhile), QDesktopServices for the browser, QMessageBox (a question is a
// window-modal box opened without a loop of its own), the event loop's exit,
// Qt Multimedia for sounds.
#include "base/system_services.h"
#include "widgets/wav_player.h"

namespace widgets {

class QtSystemServices final : public base::SystemServices {
public:
    explicit QtSystemServices(Text probeAddress);

    Bytes ReadUrlBytes(const Text& address, std::stop_token stop) override;
    bool ConnectionTest(std::stop_token stop) override;
    void OpenInBrowser(const Text& address) override;
    void MessageBox(const Text& text, const std::optional<Text>& title) override;
    void Confirm(const Text& text, const std::optional<Text>& title, Answered answered) override;
    void EndProgram(int exitCode) override;
    void SetClipboard(const Text& text) override;
    void PlaySound(const Bytes& wav) override;
    void KeepAlive() override;

private:
    const Text probeAddress_;
    WavPlayer wavPlayer_;
};

}  // namespace widgets
