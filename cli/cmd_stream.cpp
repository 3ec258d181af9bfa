// stream [--quality N] [--keep-adverts] [--timeout S] URL: the native player's preparation
// of an episode address, for seeing what mpv would get and what was removed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "base/settings.h"
#include "cli/commands.h"
#include "extract/gbk_literal.h"
#include "player/stream_prepare.h"
#include "web/encoding.h"

namespace cli {
namespace {

int Usage() {
    std::cerr
        << "usage: lizhou-cli stream [--quality N] [--keep-adverts] [--timeout S] URL\n"
           "  the playlist mpv gets (or the address it is handed) to stdout; the qualities,\n"
           "  the length and the adverts removed to stderr; exit 1 when it cannot be played\n";
    return 2;
}

// Digits only, so a sign, a space or a unit is refused. At most six of them keep the value to
// 999999, which stoi can always hold; "0" is accepted here and left to the caller to judge.
std::optional<int> Count(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// Everything goes to stderr, apart from the playlist or address on stdout. The first column of a
// quality line counts from 0 and is compared with stream.quality to mark the one played.
void PrintReport(const player::PreparedStream& stream) {
    for (std::size_t i = 0; i < stream.qualities.size(); ++i) {
        const auto& quality = stream.qualities[i];
        std::cerr << "quality:\t" << i << '\t' << web::TextToUtf8(quality.label) << '\t'
                  << quality.bandwidth << '\t' << quality.address
                  << (i == stream.quality ? "\tplayed" : "") << '\n';
    }
    for (const auto& [key, value] : stream.mpvOptions)
        std::cerr << "mpv-option:\t" << key << '=' << value << '\n';
    std::cerr << "length:\t" << stream.filmSeconds << '\n';
    std::cerr << "adverts:\t" << stream.droppedAdvertRuns << '\t' << stream.droppedAdvertSeconds
              << '\n';
}

}  // namespace

int Stream(const Context& context, const Args& args) {
    player::StreamRequest request;
    // The settings give the starting value; the command line can only turn the removal off, not
    // on.
    request.removeAdverts = base::Settings::Load(context.settingsFile).removeAdverts;
    std::optional<std::string> url;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const bool hasValue = k + 1 < args.size();
        if (args[k] == "--keep-adverts") {
            request.removeAdverts = false;
        } else if ((args[k] == "--quality" || args[k] == "--timeout") && hasValue) {
            // Both options share this branch: the value is read at k + 1 while args[k] is still
            // needed to tell them apart, and only then is k moved past it.
            const std::optional<int> number = Count(args[k + 1]);
            if (!number) return Usage();
            if (args[k] == "--quality") request.quality = static_cast<std::size_t>(*number);
            if (args[k] == "--timeout") request.timeoutSeconds = *number;
            ++k;
        } else if (args[k].starts_with("--") || url) {
            return Usage();
        } else {
            url = args[k];
        }
    }
    // A timeout of 0 passes Count but is turned down here, while quality 0 is valid.
    if (!url || request.timeoutSeconds <= 0) return Usage();
    request.address = web::Utf8ToText(*url);

    // The process id in the name keeps two runs at the same time from sharing a folder, which
    // matters because each run deletes its own at the end.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("lizhou-cli-stream-" + std::to_string(::getpid()));
    const player::PreparedStream stream = player::PrepareStream(request, folder, {});
    int exitCode = 0;
    // Three endings: a failure with its reason on stderr, a local playlist whose content is
    // printed, or an address printed as it is. The report follows only the last two.
    if (!stream.Ok()) {
        std::cerr << "failure:\t" << player::StreamFailureName(stream.failure) << '\n'
                  << web::TextToUtf8("播放失败："_gbk + stream.reason) << '\n';
        exitCode = 1;
    } else if (stream.localPlaylist) {
        // Here target is a file path. It has to be read before the folder is removed below, and
        // binary mode passes its bytes on unchanged.
        std::ifstream playlist(stream.target, std::ios::binary);
        std::cout << playlist.rdbuf();
        PrintReport(stream);
    } else {
        std::cout << stream.target << '\n';
        PrintReport(stream);
    }
    // The overload with an error code does not throw for file system errors, so a folder that
    // cannot be deleted leaves the exit code as it was. A folder that does not exist is no error.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return exitCode;
}

}  // namespace cli
