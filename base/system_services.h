#pragma once
// The operations the program asks of the system: HTTP file reads, the connection test,
// the web browser, message boxes and questions, ending the program, the clipboard and sounds.
// The windows use the Qt implementation; tests use a recording one.
#include <functional>
#include <optional>
#include <stop_token>

#include "extract/text.h"

namespace base {

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Body bytes of a plain GET, or empty bytes on any failure (bounded by a timeout); a
    // stop aborts the transfer. Windows read on a worker (base::PictureReader); only the
    // start-up reads on the window thread, which keeps painting meanwhile (KeepAlive).
    virtual Bytes ReadUrlBytes(const Text& address, std::stop_token stop) = 0;
    // True when the probe page of the settings can be opened; a stop aborts it (false).
    virtual bool ConnectionTest(std::stop_token stop) = 0;
    // Hands an http or https address to the default browser; anything else
    // (file:, javascript:, an empty address) is refused silently.
    virtual void OpenInBrowser(const Text& address) = 0;
    // Modal, one OK button; returns when it is closed. The text may hold "\r\n".
    virtual void MessageBox(const Text& text, const std::optional<Text>& title = std::nullopt) = 0;
    // Asks with 是 and 否 (否 the default) and returns at once, before the answer: the box
    // holds only the window it was asked from. answered(true) follows for 是, (false) for 否
    // or a closed box, on the window's thread; never when the window went first. The text
    // may hold "\r\n".
    using Answered = std::function<void(bool yes)>;
    virtual void Confirm(const Text& text, const std::optional<Text>& title, Answered answered) = 0;
    // Ends the program with the code. Callers return right after it.
    virtual void EndProgram(int exitCode) = 0;
    virtual void SetClipboard(const Text& text) = 0;
    // A short WAV sound held in memory.
    virtual void PlaySound(const Bytes& wav) = 0;
    // Lets the window repaint during the start-up's reads on the UI thread (the program's
    // one keep-alive); does nothing on any other thread.
    virtual void KeepAlive() = 0;
};

// Only http:// and https:// addresses (scheme in any letter case) may reach the browser.
bool IsBrowsableAddress(const Text& address);

}  // namespace base
