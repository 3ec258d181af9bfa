#include "player/line_play.h"

#include "extract/text.h"

namespace player {

namespace {

bool HasScheme(const Text& address) { return address.find("://") != Text::npos; }

// The path without query or fragment, lower case.
Text LowerPath(const Text& address) {
    const std::size_t from = HasScheme(address) ? address.find("://") + 3 : 0;
    const std::size_t slash = address.find('/', from);
    if (slash == Text::npos) return Text();
    return extract::AsciiLower(address.substr(slash, address.find_first_of("?#", slash) - slash));
}

bool EndsWith(const Text& text, const Text& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool UnderDomain(const Text& host, const Text& domain) {
    if (domain.empty()) return false;
    const Text lower = extract::AsciiLower(domain);
    return host == lower || EndsWith(host, "." + lower);
}

}  // namespace

std::vector<Text> PlatformDomains(const base::PlatformMarkers& markers) {
    return {markers.tencent, markers.youku, markers.iqiyi, markers.sohu,
            markers.mangoTv, markers.letv,  markers.wasu,  markers.pptv};
}

Text HostOf(const Text& address) {
    const std::size_t from = HasScheme(address) ? address.find("://") + 3 : 0;
    Text authority = address.substr(from, address.find_first_of("/?#", from) - from);
    if (const std::size_t at = authority.rfind('@'); at != Text::npos) authority.erase(0, at + 1);
    if (const std::size_t colon = authority.find(':'); colon != Text::npos) authority.erase(colon);
    return extract::AsciiLower(authority);
}

PlayTarget LinePlayTarget(const Text& address, const std::vector<Text>& platformDomains,
                          const PlayContext& context) {
    const Text path = LowerPath(address);
    if (EndsWith(path, ".m3u8")) {
        if (!context.hlsPageAvailable) return {PlayMode::ParseInterface, InterfacePlayAddress(context.parsePrefix, address)};
        return {PlayMode::HlsPage, address};
    }
    const Text page = HasScheme(address) ? address : "http://" + address;
    if (EndsWith(path, ".mp4")) return {PlayMode::Direct, page};
    const Text host = HostOf(address);
    for (const Text& domain : platformDomains)
        if (UnderDomain(host, domain)) return {PlayMode::ParseInterface, InterfacePlayAddress(context.parsePrefix, address)};
    return {PlayMode::Direct, page};
}

bool PlaysNatively(std::optional<search::PlaySource> platform, const PlayTarget& target) {
    if (target.mode == PlayMode::HlsPage) return true;
    return target.mode == PlayMode::Direct &&
           (platform == search::PlaySource::Mp4 || EndsWith(LowerPath(target.address), ".mp4"));
}

bool LineUsesInterfaces(const search::PlayLine& line, const std::vector<Text>& platformDomains) {
    for (const Text& item : line.items) {
        const Text address = search::SplitLineItem(item).address;
        if (EndsWith(LowerPath(address), ".m3u8") || EndsWith(LowerPath(address), ".mp4")) continue;
        const Text host = HostOf(address);
        for (const Text& domain : platformDomains)
            if (UnderDomain(host, domain)) return true;
    }
    return false;
}

}  // namespace player
