// fetch URL: one FetchPage call with exactly the options given, for trying a site by hand.
#include <iostream>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "extract/text_between.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace cli {
namespace {

int Usage() {
    std::cerr
        << "usage: lizhou-cli fetch [--method N] [--body TEXT] [--cookies TEXT]\n"
           "                        [--headers TEXT] [--no-redirect] [--timeout S] [--raw] URL\n"
           "  N: 0 GET, 1 POST, 2 HEAD, 3 PUT; in --headers \\r\\n separates lines\n"
           "  the page goes to stdout, status and cookies to stderr; the exit code is\n"
           "  1 when no answer came or its body was cut short\n";
    return 2;
}

// The whole text must be a number: for "15" stoi uses 2 of 2 characters and 15 comes back, for
// "15s" it uses 2 of 3 and the result is empty. Text without a leading number or beyond the range
// of int makes stoi throw, which also ends as empty.
std::optional<int> Number(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

int Fetch(const Context&, const Args& args) {
    web::PageRequest request;
    bool raw = false;
    std::optional<std::string> url;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // An option that needs a value but stands last fails its own branch, falls through to the
        // "--" test below and ends in the usage.
        const bool hasValue = k + 1 < args.size();
        if (arg == "--no-redirect") {
            request.noRedirect = true;
        } else if (arg == "--raw") {
            raw = true;
        } else if (arg == "--method" && hasValue) {
            // ++k steps over the value, so the loop does not look at it again; a value that itself
            // starts with "--" is therefore taken as a value.
            const std::optional<int> method = Number(args[++k]);
            if (!method) return Usage();
            request.method = web::MethodFromNumber(*method);
        } else if (arg == "--timeout" && hasValue) {
            request.timeoutSeconds = Number(args[++k]);
            if (!request.timeoutSeconds) return Usage();
        } else if (arg == "--body" && hasValue) {
            request.body = web::Utf8ToText(args[++k]);
        } else if (arg == "--cookies" && hasValue) {
            request.cookies = web::Utf8ToText(args[++k]);
        } else if (arg == "--headers" && hasValue) {
            // The shell hands over the four characters \r\n as typed; they become a real CR LF
            // pair here, so several header lines fit in one argument.
            request.headers =
                extract::ReplaceMany(web::Utf8ToText(args[++k]), {{"\\r\\n", "\r\n"}});
        } else if (arg.starts_with("--") || url) {
            // Reached by an unknown option, by an option without its value and by a second URL.
            return Usage();
        } else {
            url = arg;
        }
    }
    if (!url) return Usage();
    request.url = web::Utf8ToText(*url);

    // The request is also where the answer lands: status text, location, cookies and outcome are
    // read from it below, so they mean something only after this call.
    const Text page = web::FetchPage(request);
    // Swapping with an empty temporary gives the buffer back at once, whereas clear() may keep its
    // capacity.
    Bytes().swap(request.bodyBytes);  // not printed: its memory goes before the conversion
    std::cout << (raw ? page : web::TextToUtf8(page));
    // Flushed before the stderr lines, so that on a shared terminal the page comes first and the
    // status after it.
    std::cout.flush();
    std::cerr << "status: " << web::TextToUtf8(request.statusText) << '\n';
    if (!request.location.empty())
        std::cerr << "location: " << web::TextToUtf8(request.location) << '\n';
    std::cerr << "received-cookies: " << web::TextToUtf8(request.receivedCookies) << '\n';
    if (request.cookies) std::cerr << "cookies: " << web::TextToUtf8(*request.cookies) << '\n';
    const web::FetchOutcome& outcome = request.outcome;
    if (outcome.failure != web::FetchFailure::None)
        std::cerr << "failure: " << web::FailureName(outcome.failure) << '\n';
    if (outcome.incomplete) std::cerr << "incomplete: the body was cut short\n";
    // An HTTP error page is still a page; no answer, or half of one, is not.
    return outcome.Answered() && !outcome.incomplete ? 0 : 1;
}

}  // namespace cli
