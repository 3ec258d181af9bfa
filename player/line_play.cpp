#include "player/line_play.h"

#include <algorithm>

#include "extract/text.h"
#include "web/url_join.h"

namespace player {

namespace {

bool HasScheme(const Text& address) { return address.find("://") != Text::npos; }

// The path without query or fragment, lower case.
Text LowerPath(const Text& address) {
    // Skips the scheme, whose own slashes would otherwise be taken for the start of the path.
    const std::size_t from = HasScheme(address) ? address.find("://") + 3 : 0;
    const std::size_t slash = address.find('/', from);
    if (slash == Text::npos) return Text();
    return extract::AsciiLower(address.substr(slash, address.find_first_of("?#", slash) - slash));
}

bool EndsWith(const Text& text, const Text& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool UnderDomain(const Text& host, const Text& domain) {
    if (domain.empty()) return false;
    const Text lower = extract::AsciiLower(domain);
    // The added dot lets "v.qq.com" match "qq.com" but keeps "myqq.com" out.
    return host == lower || EndsWith(host, "." + lower);
}

// A platform's page: its host is one of the domains or under one.
bool OnPlatform(const Text& address, const std::vector<Text>& platformDomains) {
    const Text host = HostOf(address);
    return std::any_of(platformDomains.begin(), platformDomains.end(),
                       [&host](const Text& domain) { return UnderDomain(host, domain); });
}

// An HLS stream or an .mp4 file: the native player plays it, whatever its host.
bool StreamOrFile(const Text& lowerPath) {
    return EndsWith(lowerPath, ".m3u8") || EndsWith(lowerPath, ".mp4");
}

}  // namespace

std::vector<Text> PlatformDomains(const base::PlatformMarkers& markers) {
    return {markers.tencent, markers.youku, markers.iqiyi, markers.sohu,
            markers.mangoTv, markers.letv,  markers.wasu,  markers.pptv};
}

Text HostOf(const Text& address) {
    const std::string_view authority = web::AuthorityOf(address);
    return extract::AsciiLower(authority.substr(0, authority.find(':')));
}

PlayTarget LinePlayTarget(const Text& address, const std::vector<Text>& platformDomains,
                          const PlayContext& context) {
    const Text path = LowerPath(address);
    if (EndsWith(path, ".m3u8")) {
        if (!context.nativeStreamsPlayable)
            return {PlayMode::ParseInterface, InterfacePlayAddress(context.parsePrefix, address)};
        return {PlayMode::NativeStream, address};
    }
    const Text page = HasScheme(address) ? address : "http://" + address;
    if (!EndsWith(path, ".mp4") && OnPlatform(address, platformDomains))
        return {PlayMode::ParseInterface, InterfacePlayAddress(context.parsePrefix, address)};
    return {PlayMode::Direct, page};
}

bool PlaysNatively(std::optional<search::PlaySource> platform, const PlayTarget& target) {
    if (target.mode == PlayMode::NativeStream) return true;
    return target.mode == PlayMode::Direct &&
           (platform == search::PlaySource::Mp4 || EndsWith(LowerPath(target.address), ".mp4"));
}

bool LineUsesInterfaces(const search::PlayLine& line, const std::vector<Text>& platformDomains) {
    return std::any_of(line.items.begin(), line.items.end(),
                       [&platformDomains](const search::LineItem& item) {
                           return !StreamOrFile(LowerPath(item.address)) &&
                                  OnPlatform(item.address, platformDomains);
                       });
}

}  // namespace player
