#include "web/header_block.h"

namespace web {
namespace {

struct DefaultLine {
    const char* name;  // with its colon
    const char* value;
    bool valueIsUrl;  // the Referer: the URL as the caller gave it
    bool agentLine;   // only for the routine that adds a User-Agent
};
constexpr DefaultLine kDefaultLines[] = {
    {"Referer:", "", true, false},
    {"Accept-Language:", "zh-cn", false, false},
    {"User-Agent:", kOlderAgent, false, true},
    {"Content-Type:", "application/x-www-form-urlencoded", false, false},
};

}  // namespace

Text FormHeaderBlock(const Text& headers, const Text& url, bool addUserAgent) {
    Text block = headers.empty() ? "Accept: */*" : headers;
    if (!headers.empty() && !extract::Contains(block, "Accept:")) block += "\r\nAccept: */*";
    for (const DefaultLine& line : kDefaultLines) {
        if ((line.agentLine && !addUserAgent) || extract::Contains(block, line.name)) continue;
        block += "\r\n" + Text(line.name) + " " + (line.valueIsUrl ? url : Text(line.value));
    }
    return block;
}

}  // namespace web
